#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel, Scroll };

// A raw pointer event from the platform: finger id, screen pixels (bottom-left origin, y up);
// a Scroll carries its wheel steps.
struct PointerInput {
    int pointerId = 0;
    Vector2 position{};
    PointerPhase phase = PointerPhase::Move;
    Vector2 scrollDelta{};
};

// Turns raw pointer events into handler calls (see event_handlers.h). Events are queued by
// the platform layer (or a test) and processed at the frame's Input step, in queue order.
//
// Per finger: a press goes to the object found from the topmost hit upwards; a drag begins
// when the finger has moved dragThreshold screen pixels (10 by default) from the press point
// while a drag handler was found on an active object; a click is sent on release over the
// object that took the press, only if no drag began. When a drag begins on another object than the pressed one (a
// scroll view around a button), the pressed object gets its release at once.
// The pressed object always gets the release and a begun drag its end (while the objects
// exist): when the finger lifts, when the same finger presses again without a lift, on a
// cancel, and when the application pauses (every gesture is ended then, without click, and
// queued events are dropped; events queued while paused are dropped too).
class EventSystem final : public EngineService {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current engine's event system.
    static EventSystem& Current();

    // Events with positions that are not finite are dropped (a cancel needs no position).
    void QueuePointer(const PointerInput& input);
    void QueuePointerDown(int pointerId, Vector2 position) { QueuePointer({pointerId, position, PointerPhase::Down}); }
    void QueuePointerMove(int pointerId, Vector2 position) { QueuePointer({pointerId, position, PointerPhase::Move}); }
    void QueuePointerUp(int pointerId, Vector2 position) { QueuePointer({pointerId, position, PointerPhase::Up}); }
    void QueuePointerCancel(int pointerId) { QueuePointer({pointerId, {}, PointerPhase::Cancel}); }
    // The wheel turned by `steps` with the pointer at `position`; it scrolls whatever is
    // under the pointer and takes no part in presses or drags.
    void QueueScroll(int pointerId, Vector2 position, Vector2 steps) {
        QueuePointer({pointerId, position, PointerPhase::Scroll, steps});
    }
    std::size_t QueuedCount() const { return queue_.size(); }

    // Runs the queue now (the Input step does it every frame). Events queued by handlers
    // wait for the next run.
    void ProcessQueued();
    // Ends every gesture in progress, without clicks.
    void CancelAllPointers();

    float dragThreshold() const { return dragThreshold_; }
    // Pixels; negative values become 0.
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0.f ? pixels : 0.f; }

    // The record of a finger, or null when that finger never touched.
    PointerEventData* FindPointer(int pointerId) const;
    bool IsPointerPressed(int pointerId) const;

    // The topmost interface graphic under a screen point.
    UiHit Raycast(Vector2 screenPoint) const { return RaycastUi(engine_, screenPoint); }
    bool IsPointerOverGameObject(Vector2 screenPoint) const { return static_cast<bool>(Raycast(screenPoint)); }
    // Over a graphic at the finger's last position (false for a finger never seen).
    bool IsPointerOverGameObject(int pointerId) const;

private:
    PointerEventData& Pointer(int pointerId);
    void Handle(const PointerInput& input);
    void Press(PointerEventData& p, Vector2 position);
    void Move(PointerEventData& p, Vector2 position);
    void Release(PointerEventData& p, bool allowClick);
    void Scroll(PointerEventData& p, Vector2 position, Vector2 steps);
    void SyncLayout();

    Engine& engine_;
    FrameHook inputHook_;
    int pauseHook_ = 0;
    float dragThreshold_ = 10.f;
    bool processing_ = false;
    std::vector<PointerInput> queue_;
    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
};

}  // namespace engine
