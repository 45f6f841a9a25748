/*
 * Keeps a rectangle described by anchors, pivot, anchored position and sizeDelta in step with the
 * object's Transform. The placement setters share one path: Fold takes in the current position,
 * the fields change, and SyncTransform resolves them against the parent rectangle and writes the
 * pivot point as the local position. Queries such as rect, the corners and the point conversions
 * go through FrameOf instead, which supplies the rectangle and its matrix to world space. A
 * topmost canvas is the exception, since the screen places it.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_registry.h"

namespace engine {

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

GameObject* CreateUiObject(Engine& engine, std::string name, GameObject* parent) {
    GameObject* object = engine.CreateGameObject(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
}

void RectTransform::Fold() {
    // Edits have to start from the position the getter reports, so it is stored before a setter
    // changes other fields; written_ then records the local position it belongs to.
    anchoredPosition_ = anchoredPosition();
    const Vector3& local = transform().LocalPosition();
    written_ = {local.x, local.y};
}

void RectTransform::WriteLocal(Vector2 pivotInParent) {
    Transform& t = transform();
    const Vector3& local = t.LocalPosition();
    if (local.x != pivotInParent.x || local.y != pivotInParent.y)
        t.SetLocalPosition({pivotInParent.x, pivotInParent.y, local.z});
    written_ = pivotInParent;
}

void RectTransform::SyncTransform() {
    Fold();
    const Canvas* own = UiRegistry::Of(gameObject()).Lookup(gameObject()).canvas;
    if (own && RootCanvasOf(gameObject()) == own) {
        SyncUiTransforms(gameObject());  // a topmost canvas follows the screen
        return;
    }
    const Rect placed = ResolveRect(parentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_);
    // In a parent 200 by 100 with its pivot at the centre, a child with both anchors at (0, 1) and
    // anchored position (60, -45) gets the local position (-100 + 60, 50 - 45) = (-40, 5).
    WriteLocal(PivotPoint(placed, pivot_));
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Fold();
    anchorMin_ = value;
    SyncTransform();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Fold();
    anchorMax_ = value;
    SyncTransform();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Fold();
    anchorMin_ = min;
    anchorMax_ = max;
    SyncTransform();
}

void RectTransform::SetPivot(Vector2 value) {
    Fold();
    pivot_ = value;
    SyncTransform();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Fold();
    anchoredPosition_ = value;
    SyncTransform();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Fold();
    sizeDelta_ = value;
    SyncTransform();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Fold();
    // The opposite edge stays put: with pivot 0.5, sizeDelta 100 and position 0, moving offsetMin
    // from -50 to -30 gives shift 20, sizeDelta 80 and position 10, so offsetMax is still 10 + 40
    // = 50.
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Vector2::Scale(shift, Vector2::One() - pivot_);
    SyncTransform();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Fold();
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    // Weighted by the pivot, not by one minus it, so that offsetMin is the value left unchanged.
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
    SyncTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Solves size = anchor span + sizeDelta for sizeDelta: size 150 in a parent 200 wide with
    // anchors 0 to 1 gives -50.
    const Vector2 parent = parentSize();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal)
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    Fold();
    anchorMin_ = Vector2::Zero();
    anchorMax_ = Vector2::One();
    anchoredPosition_ = Vector2::Zero();
    sizeDelta_ = Vector2::Zero();
    SyncTransform();
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    // Layout groups call this in each frame's layout, so an unchanged placement returns before any
    // Transform work. The position is compared through the getter, the same value Fold would
    // store.
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax && sizeDelta_ == sizeDelta &&
        this->anchoredPosition() == anchoredPosition)
        return;
    Fold();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    SyncTransform();
}

Vector3 RectTransform::localScale() const { return transform().LocalScale(); }
void RectTransform::SetLocalScale(const Vector3& scale) { transform().SetLocalScale(scale); }
float RectTransform::localRotationZ() const { return transform().LocalEulerAngles().z; }
void RectTransform::SetLocalRotationZ(float degrees) {
    Vector3 e = transform().LocalEulerAngles();
    e.z = degrees;
    transform().SetLocalEulerAngles(e);
}
float RectTransform::rotationZ() const { return transform().EulerAngles().z; }
void RectTransform::SetRotationZ(float degrees) {
    Vector3 e = transform().EulerAngles();
    e.z = degrees;
    transform().SetEulerAngles(e);
}

Rect RectTransform::rect() const { return FrameOf(gameObject()).rect; }

Rect RectTransform::parentRect() const {
    const GameObject* parent = gameObject().Parent();
    if (!parent) return {};
    return FrameOf(*parent).rect;
}

UiMatrix RectTransform::localToWorldMatrix() const { return FrameOf(gameObject()).toWorld; }

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    // Corner order is bottom-left, top-left, top-right, bottom-right; GetWorldCorners uses the
    // same.
    return {Vector3{r.XMin(), r.YMin(), 0.f}, Vector3{r.XMin(), r.YMax(), 0.f}, Vector3{r.XMax(), r.YMax(), 0.f},
            Vector3{r.XMax(), r.YMin(), 0.f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const UiFrame f = FrameOf(gameObject());
    const Rect& r = f.rect;
    const Vector2 points[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) {
        const Vector2 w = f.toWorld.MultiplyPoint(points[i]);
        out[static_cast<std::size_t>(i)] = {w.x, w.y, 0.f};
    }
    return out;
}

Rect RectTransform::worldRect() const {
    const auto corners = GetWorldCorners();
    // These are bounds along the axes, so a turned rectangle gets a larger box: a 100 by 100
    // square turned by 45 degrees gives about 141 by 141.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::TransformPoint(const Vector3& local) const {
    const Vector2 w = FrameOf(gameObject()).toWorld.MultiplyPoint({local.x, local.y});
    return {w.x, w.y, local.z};
}

Vector3 RectTransform::InverseTransformPoint(const Vector3& world) const {
    UiMatrix inverse;
    // A matrix without an inverse, as with a zero scale, gives the local origin.
    if (!FrameOf(gameObject()).toWorld.TryInverse(inverse)) return {0.f, 0.f, world.z};
    const Vector2 l = inverse.MultiplyPoint({world.x, world.y});
    return {l.x, l.y, world.z};
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    const Vector3 l = InverseTransformPoint({screen.x, screen.y, 0.f});
    return {l.x, l.y};
}

Vector3 RectTransform::position() const {
    const Vector2 w = FrameOf(gameObject()).toWorld.MultiplyPoint(Vector2::Zero());
    return {w.x, w.y, transform().Position().z};
}

void RectTransform::SetPosition(const Vector3& world) {
    const Canvas* own = UiRegistry::Of(gameObject()).Lookup(gameObject()).canvas;
    if (own && RootCanvasOf(gameObject()) == own) return;  // placed by the screen
    const GameObject* parent = gameObject().Parent();
    UiMatrix inverse;
    // Without an inverse for the parent the point cannot be expressed in its space, so nothing
    // moves.
    if (parent && !FrameOf(*parent).toWorld.TryInverse(inverse)) return;
    const Vector2 wanted = inverse.MultiplyPoint({world.x, world.y});
    Fold();
    const Rect placed = ResolveRect(parentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_);
    // ResolveRect adds anchoredPosition straight to the pivot point, so the missing distance can
    // be added as it is: from (10, 0) to (25, 5) adds (15, 5).
    anchoredPosition_ += wanted - PivotPoint(placed, pivot_);
    SyncTransform();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const UiFrame f = FrameOf(gameObject());
    UiMatrix inverse;
    if (!f.toWorld.TryInverse(inverse)) return false;
    // The test is made in local space, so a turned rectangle is hit by its true shape and not by
    // its worldRect box.
    return f.rect.Contains(inverse.MultiplyPoint(screen));
}

Canvas* RectTransform::rootCanvas() const { return RootCanvasOf(gameObject()); }

}  // namespace engine
