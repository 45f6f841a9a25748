/*
 * Scrolls a content rectangle under a viewport by drag, wheel, glide or a set position. Both
 * rectangles are measured afresh in the viewport's space, and each step goes through MoveContent,
 * which changes the content's anchored position. Drag events move the content at once and add up
 * the distance covered; LateUpdate blends that into a velocity while the finger is down and glides
 * on it afterwards. Drags, wheel steps and glides are followed by clamping, while a set position
 * is limited to 0..1 instead.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

// A hidden length up to this counts as nothing to scroll, which also keeps NormalizedPosition from
// dividing by almost zero.
constexpr float kEdgeTolerance = 1e-3f;

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.XMin() : r.YMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.XMax() : r.YMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

void ScrollRect::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// An early return leaves valid false; callers then read 0, move nothing or add no velocity.
ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!view || !content) return b;
    const UiFrame viewFrame = FrameOf(view->gameObject());
    const UiFrame contentFrame = FrameOf(content->gameObject());
    UiMatrix toView;
    if (!viewFrame.toWorld.TryInverse(toView)) return b;
    const UiMatrix contentToView = toView * contentFrame.toWorld;
    const Rect& r = contentFrame.rect;
    const Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    // All four corners are checked because the extremes of a turned content can lie at any of
    // them.
    Vector2 lo = contentToView.MultiplyPoint(corners[0]), hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 p = contentToView.MultiplyPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    b.view = viewFrame.rect;
    b.content = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = content->pivot();
    // In a view from 0 to 100, content 40 wide with pivot 0.5 centred at x 30 becomes 30 - 60 *
    // 0.5 = 0, width 100. It then matches the view, so clamping leaves it centred.
    const float excessX = b.view.width - b.content.width;
    if (excessX > 0.f) {
        b.content.x -= excessX * pivot.x;
        b.content.width = b.view.width;
    }
    const float excessY = b.view.height - b.content.height;
    if (excessY > 0.f) {
        b.content.y -= excessY * pivot.y;
        b.content.height = b.view.height;
    }
    b.valid = std::isfinite(b.content.x) && std::isfinite(b.content.y) && std::isfinite(b.content.width) &&
              std::isfinite(b.content.height);
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds b = ComputeBounds();
    if (!b.valid) return 0.f;
    const float hidden = Size(b.content, axis) - Size(b.view, axis);
    if (hidden <= kEdgeTolerance) return Min(b.view, axis) > Min(b.content, axis) + kEdgeTolerance ? 1.f : 0.f;
    return (Min(b.view, axis) - Min(b.content, axis)) / hidden;
}

// Each axis moves and notifies on its own, so one call can raise onValueChanged twice.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // Code that fills the content and scrolls in one go means the content as it is now.
    if (RectTransform* content = content_.Get()) LayoutGroup::ForceRebuild(content->gameObject());
    const Bounds b = ComputeBounds();
    if (!b.valid) return;
    value = Mathf::Clamp01(value);
    const float hidden = Size(b.content, axis) - Size(b.view, axis);
    if (hidden <= kEdgeTolerance) return;
    // Solves NormalizedPosition for the content's edge: with a view from 0 to 100 and content 300
    // long, 0.5 wants the edge at 0 - 0.5 * 200 = -100, which reads back as 100 / 200.
    const float wantedMin = Min(b.view, axis) - value * hidden;
    Vector2 delta{};
    At(delta, axis) = wantedMin - Min(b.content, axis);
    const Vector2 before = normalizedPosition();
    MoveContent(delta);
    NotifyIfMoved(before);
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!view || !content || viewDelta.SqrMagnitude() == 0.f) return;
    // The step passes through screen space into the parent's space, where the anchored position is
    // measured. It is a vector, so translation must stay out of it.
    const Vector2 world = FrameOf(view->gameObject()).toWorld.MultiplyVector(viewDelta);
    UiMatrix toParent;
    const GameObject* parent = content->gameObject().Parent();
    // A parent whose matrix has no inverse, such as one scaled to zero, leaves the content where
    // it is.
    if (parent && !FrameOf(*parent).toWorld.TryInverse(toParent)) return;
    const Vector2 local = toParent.MultiplyVector(world);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    content->SetAnchoredPosition(content->anchoredPosition() + local);
}

Vector2 ScrollRect::ClampOffset(const Bounds& b) const {
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted || !b.valid) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        // ComputeBounds made the content at least as long as the view, so one correction per axis
        // is enough. In a view from 0 to 100, content from 20 to 320 gives -20 and content from
        // -250 to 50 gives 50.
        if (Min(b.content, axis) > Min(b.view, axis))
            At(offset, axis) = Min(b.view, axis) - Min(b.content, axis);
        else if (Max(b.content, axis) < Max(b.view, axis))
            At(offset, axis) = Max(b.view, axis) - Max(b.content, axis);
    }
    return offset;
}

void ScrollRect::Clamp() { MoveContent(ClampOffset(ComputeBounds())); }

Vector2 ScrollRect::ViewPoint(Vector2 screen) const {
    RectTransform* view = viewport();
    return view ? view->ScreenToLocalPoint(screen) : screen;
}

void ScrollRect::NotifyIfMoved(Vector2 before) {
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Raise(after);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (dragging_ || !IsActiveAndEnabled() || !content_) return;
    dragging_ = true;
    dragPointer_ = e.pointerId();
    lastDragPoint_ = ViewPoint(e.pressPosition());  // the content follows the finger from the press
    velocity_ = pendingVelocity_ = Vector2::Zero();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId() != dragPointer_ || !IsActiveAndEnabled()) return;
    const Vector2 point = ViewPoint(e.position());
    Vector2 delta = point - lastDragPoint_;
    lastDragPoint_ = point;
    if (!horizontal_) delta.x = 0.f;
    if (!vertical_) delta.y = 0.f;
    const Bounds before = ComputeBounds();
    const Vector2 normalizedBefore = normalizedPosition();
    MoveContent(delta);
    Clamp();
    const Bounds after = ComputeBounds();
    // Measured after clamping, so pushing against an end adds no speed to the glide.
    if (before.valid && after.valid) pendingVelocity_ += after.content.Position() - before.content.Position();
    NotifyIfMoved(normalizedBefore);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (dragging_ && e.pointerId() == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    Vector2 steps = e.scrollDelta();
    // A view that scrolls only sideways takes the usual up-down wheel as sideways.
    if (!vertical_ && horizontal_ && std::fabs(steps.y) > std::fabs(steps.x)) steps = {-steps.y, 0.f};
    // A wheel y of 1 at sensitivity 60 moves the content 60 down, bringing what lies above into
    // view.
    Vector2 delta{steps.x * scrollSensitivity_, -steps.y * scrollSensitivity_};
    if (!horizontal_) delta.x = 0.f;
    if (!vertical_) delta.y = 0.f;
    const Vector2 before = normalizedPosition();
    StopMovement();
    MoveContent(delta);
    Clamp();
    NotifyIfMoved(before);
}

// Clearing dragging_ makes later drag events of the same finger do nothing until a new drag
// begins.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = pendingVelocity_ = Vector2::Zero();
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 before = normalizedPosition();
    if (dragging_) {
        // Blends toward this frame's speed, a fifth of the way at dt 0.02, so a single uneven
        // frame does not decide the glide.
        if (inertia_ && dt > 0.f) velocity_ = Vector2::Lerp(velocity_, pendingVelocity_ / dt, dt * 10.f);
        // Cleared even when no drag event came, so a finger held still brings the velocity down.
        pendingVelocity_ = Vector2::Zero();
        return;
    }
    if (!inertia_) velocity_ = Vector2::Zero();
    if (dt > 0.f && velocity_.SqrMagnitude() > 0.f) {
        Vector2 step = velocity_ * dt;
        if (!horizontal_) step.x = 0.f;
        if (!vertical_) step.y = 0.f;
        MoveContent(step);
        // The power of dt keeps the slowing independent of the frame rate: at rate 0.135 a
        // velocity of 100 is 13.5 after one second, however many frames that took.
        velocity_ *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_.x) < 1.f) velocity_.x = 0.f;
        if (std::fabs(velocity_.y) < 1.f) velocity_.y = 0.f;
    }
    const Vector2 offset = ClampOffset(ComputeBounds());
    // Meeting an edge ends the glide on that axis only.
    if (offset.x != 0.f) velocity_.x = 0.f;
    if (offset.y != 0.f) velocity_.y = 0.f;
    MoveContent(offset);
    NotifyIfMoved(before);
}

}  // namespace engine
