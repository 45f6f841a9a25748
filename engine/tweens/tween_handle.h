#pragma once

#include <cstdint>
#include <functional>

#include "engine/tweens/ease.h"
#include "engine/tweens/tween_target.h"

namespace engine {

namespace tween_detail {
struct TweenRecord;
}

// How a tween with several loops plays each loop after the first.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // back and forth: every second loop plays backwards
    Incremental,  // each loop goes on from where the last ended, adding the change again
};

// Weak, generation-checked handle to one tween. A default handle, or one whose tween has
// finished or been killed, refers to nothing: every call on it is harmless, and it never
// reaches a later tween that happens to reuse the same slot.
//
// The setters configure the tween and return the handle, so calls chain:
//   Tweens::Scale(t, 2.f, 1.f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// Make them in the statement that creates the tween: a tween first plays in the engine's
// tween phase, so they all take effect before it starts.
class TweenHandle {
public:
    TweenHandle() = default;

    // Running or waiting out its delay: not yet finished and not killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    // Stops the tween. With `complete` the value first jumps to its end and the tween's
    // OnUpdate, OnStepComplete and OnComplete run once, as if it had just finished; an endless
    // tween completes as if the loop under way were its last.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before the tween starts. Only effective before it started; negative or
    // NaN counts as 0.
    TweenHandle SetDelay(float seconds) const;
    // Total number of loops; any negative count plays endlessly, 0 counts as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // True: advances by real time, unaffected by the time scale. False (default): scaled time.
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    // The key of Tweens::Kill(target) and an extra liveness check (see TweenTarget).
    TweenHandle SetTarget(TweenTarget target) const;
    // Ties the tween's life to one more object, e.g. the owner of its callbacks: once that
    // object is destroyed the tween stops silently. Not a kill-by-target key.
    TweenHandle SetLink(TweenTarget owner) const;
    // The given end value is an offset from the start value read when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;

    // Every callback is dropped, never run, once the target or link is destroyed.
    TweenHandle OnUpdate(std::function<void()> fn) const;        // after each value update
    TweenHandle OnStepComplete(std::function<void()> fn) const;  // at the end of every loop
    TweenHandle OnComplete(std::function<void()> fn) const;      // once, when all loops end

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}

    // The tween behind this handle in the running engine, or null.
    tween_detail::TweenRecord* Record() const;

    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;  // unique in the process; 0 = no tween
};

}  // namespace engine
