#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// The record of one finger (pointer). The event system keeps one record per pointer id for
// its whole life and hands the same record to every handler of every gesture of that
// finger, so handlers may tell fingers apart by the record's address. Positions are in
// screen pixels from the bottom-left corner.
class PointerEventData {
public:
    explicit PointerEventData(int pointerId) : pointerId_(pointerId) {}
    PointerEventData(const PointerEventData&) = delete;
    PointerEventData& operator=(const PointerEventData&) = delete;

    int pointerId() const { return pointerId_; }
    Vector2 position() const { return position_; }
    Vector2 pressPosition() const { return pressPosition_; }
    // Movement since the previous event of this finger.
    Vector2 delta() const { return delta_; }
    bool IsPointerMoving() const { return delta_.SqrMagnitude() > 0.f; }
    // Wheel steps of the scroll being handled (y up: positive moves the content down,
    // showing what lies above); zero outside a scroll.
    Vector2 scrollDelta() const { return scrollDelta_; }

    // Down and not yet released.
    bool pressed() const { return pressed_; }
    // A drag has begun in this gesture (the finger moved past the drag threshold while over
    // something draggable).
    bool dragging() const { return dragging_; }
    // A release now would still click (no drag began).
    bool eligibleForClick() const { return eligibleForClick_; }
    // Unscaled time of the press.
    float pressTime() const { return pressTime_; }

    // The object that took the press (the nearest one, from what was hit upwards, with a
    // press or click handler), the object hit at the press, the object taking the drag, and
    // the object under the finger at its last press or release. Null when none or gone.
    GameObject* pointerPress() const { return press_.Get(); }
    GameObject* rawPointerPress() const { return rawPress_.Get(); }
    GameObject* pointerDrag() const { return drag_.Get(); }
    GameObject* pointerEnter() const { return enter_.Get(); }

    // For building records by hand (tests calling handlers directly).
    void SetPosition(Vector2 p) { position_ = p; }
    void SetPressPosition(Vector2 p) { pressPosition_ = p; }
    void SetDelta(Vector2 d) { delta_ = d; }
    void SetScrollDelta(Vector2 d) { scrollDelta_ = d; }

private:
    friend class EventSystem;

    int pointerId_;
    Vector2 position_{};
    Vector2 pressPosition_{};
    Vector2 delta_{};
    Vector2 scrollDelta_{};
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    float pressTime_ = 0.f;
    std::uint64_t gesture_ = 0;  // changes whenever a gesture starts or ends
    Ref<GameObject> press_;
    Ref<GameObject> rawPress_;
    Ref<GameObject> drag_;
    Ref<GameObject> enter_;
};

}  // namespace engine
