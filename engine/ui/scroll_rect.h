#pragma once

#include <cmath>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A scroll view: dragging inside it moves its content rectangle within the viewport (its
// own rectangle unless a viewport is set). Normalized positions are 0 at the left / bottom
// end of the content and 1 at the right / top end. With Clamped movement the content never
// leaves the viewport's edges; with inertia it glides on after the finger lifts. Only the
// first finger that begins a drag moves it; the content follows that finger from its press
// point.
// A drag that begins inside the view over a button releases that button at once, so the
// tap does not click. The mouse wheel scrolls it by scrollSensitivity per step.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    VS_CLASS(ScrollRect)

public:
    enum class MovementType { Unrestricted, Clamped };

    // Raised with the normalized position when scrolling moves the content.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport; its own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Share of the speed left after one second of gliding, in [0, 1].
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = Mathf::Clamp01(rate); }
    // Canvas units per second in the viewport's space.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }
    // Canvas units of the viewport's space per wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = std::isfinite(value) ? value : 0.f; }

    // Set values are held within [0, 1]. When the content is no larger than the viewport on
    // an axis, that axis reads 0 or 1 and setting it does nothing. Setting lays out the
    // content's layout groups first, so rows added in the same frame count.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void SetNormalizedPosition(Vector2 value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view;
        Rect content;  // in the viewport's space, grown to the view's size where smaller
        bool valid = false;
    };
    Bounds ComputeBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // Moves the content by a vector given in the viewport's space.
    void MoveContent(Vector2 viewDelta);
    // What keeps the content inside the view (zero when it is inside, or unrestricted).
    Vector2 ClampOffset(const Bounds& b) const;
    void Clamp();
    Vector2 ViewPoint(Vector2 screen) const;
    void NotifyIfMoved(Vector2 before);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 60.f;
    Vector2 velocity_{};
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vector2 pointerStart_{};      // in the viewport's space
    Vector2 lastDragPoint_{};     // in the viewport's space
    Vector2 dragMoved_{};         // content movement caused by the drag so far, viewport space
    Vector2 pendingVelocity_{};   // drag movement since the last LateUpdate
};

}  // namespace engine
