#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tweens/tween_driver.h"
#include "engine/tweens/tween_handle.h"
#include "engine/tweens/tween_target.h"

namespace engine {

// The engine's tween service (Engine::Service<TweenManager>()). Every tween advances once per
// frame in the engine's tween phase: by the frame's scaled time, or by real time when it is
// set to ignore the time scale. Game code normally goes through the Tweens functions.
//
// Rules:
//  - Tweens advance in creation order. One created during the tween phase (from a tween
//    callback) joins after it and first advances in the next frame; one created elsewhere
//    advances in the same frame's tween phase.
//  - The start value is read when the tween starts, i.e. after its delay.
//  - A tween whose target, link or animated object is destroyed stops silently: its value is
//    not touched and none of its callbacks run.
//  - Callbacks may create, kill or complete tweens (their own included) and destroy objects.
//    An exception thrown by a callback is logged and the frame goes on.
//  - Time left over at the end of a loop carries into the next one; one frame may end several
//    loops (each runs its end-of-loop callbacks), at most kMaxLoopsPerTick. A zero-length
//    endless tween ends one loop per frame.
//  - Order within one update: the value is set, OnUpdate runs, then for every loop that ended
//    the delayed call's action and OnStepComplete, then (after the last loop) OnComplete.
//    Killing a tween from one of these skips the rest; completing it does not.
//  - Main thread only.
class TweenManager final : public EngineService {
public:
    static constexpr int kMaxLoopsPerTick = 1000;

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of `duration` seconds (negative or NaN: 0) animating through `driver`.
    TweenHandle Start(std::unique_ptr<TweenDriver> driver, float duration, TweenTarget target = {});
    // Runs `action` after `seconds` (and at the end of every further loop). The owner is the
    // target: the call is dropped once it is destroyed.
    TweenHandle DelayedCall(TweenTarget owner, float seconds, std::function<void()> action,
                            bool ignoreTimeScale = false);

    // Advances every tween; the engine calls it in its tween phase. Ignored when re-entered.
    void Tick(float scaledDelta, float realDelta);

    // What these kill counts: tweens that were active. A kill that completes may create new
    // tweens from callbacks; those are not killed by the same call.
    bool Kill(TweenHandle handle, bool complete = false);
    int KillTweensOf(TweenTarget target, bool complete = false);
    int KillAll(bool complete = false);

    // Not finished, not killed, and everything it depends on still exists.
    bool IsActive(TweenHandle handle);
    bool IsPlaying(TweenHandle handle);
    bool IsTweening(TweenTarget target) const;
    int ActiveCount();

    // The live (not dead) record behind a handle; null otherwise.
    tween_detail::TweenRecord* Find(TweenHandle handle);
    const tween_detail::TweenRecord* Find(TweenHandle handle) const;

private:
    struct Slot {
        std::unique_ptr<tween_detail::TweenRecord> record;
        std::uint64_t serial = 0;  // of the record in the slot; 0 when free
    };
    class BusyScope;

    TweenHandle Add(std::unique_ptr<tween_detail::TweenRecord> record);
    void Advance(tween_detail::TweenRecord& r, double dt);
    void CompleteNow(tween_detail::TweenRecord& r);
    void FinishCallbacks(tween_detail::TweenRecord& r, int loopsEnded, bool complete);
    void ApplyValue(tween_detail::TweenRecord& r, Object* subject, int loopIndex, float t);
    // False (and the tween marked dead) once its target, subject or link is gone; otherwise
    // the live subject goes to *subject.
    bool Usable(tween_detail::TweenRecord& r, Object** subject = nullptr);
    bool Call(tween_detail::TweenRecord& r, std::function<void()> tween_detail::TweenRecord::*member);
    void MarkDead(tween_detail::TweenRecord& r);
    void Collect();

    Engine& engine_;
    FrameHook hookId_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // slot indices in creation order
    int busy_ = 0;                      // > 0 while ticking or inside callbacks: nothing is freed
    int dead_ = 0;                      // dead records not yet collected
    bool ticking_ = false;
};

}  // namespace engine
