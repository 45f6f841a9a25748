#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_matrix.h"

namespace engine {

class Canvas;

// Layout rectangle of an interface object. It owns the anchors, pivot, anchored position
// and size delta; the local scale and rotation are the object's Transform ones (so tweens
// and code that scale or turn the Transform act on the interface too; only the part of the
// rotation in the screen plane shows).
//
// World space is the screen, in pixels from the bottom-left corner, y up. The topmost
// canvas of a hierarchy lays out its children in canvas units (see Canvas).
//
// The Transform's local position is kept equal to the pivot's place in the parent
// rectangle: set whenever a layout value changes and once per frame for everything under
// a canvas. Moving the Transform (SetLocalPosition, SetPosition) moves the rectangle by the
// same amount: the move is folded into the anchored position.
class RectTransform final : public Component {
    VS_CLASS(RectTransform)

public:
    enum class Axis { Horizontal, Vertical };

    // The object's rectangle, added when missing.
    static RectTransform& Ensure(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const {
        const Vector3& local = gameObject().transform().LocalPosition();
        return anchoredPosition_ + Vector2{local.x - written_.x, local.y - written_.y};
    }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // Lower-left / upper-right corner relative to the matching anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Makes the rectangle `size` long on that axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors 0..1, no offsets.
    void StretchToParent();
    // Anchors, anchored position and size at once, in one layout update; nothing happens
    // when they already hold these values (layout groups call it every frame).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

    // Local scale and rotation: those of the object's Transform.
    Vector3 localScale() const;
    void SetLocalScale(const Vector3& scale);
    // Rotation about the screen normal, in degrees (local / world).
    float localRotationZ() const;
    void SetLocalRotationZ(float degrees);
    float rotationZ() const;
    void SetRotationZ(float degrees);

    // The rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // The parent's rectangle in the parent's own space (a canvas's one for a canvas child;
    // an empty rectangle at the origin for a parent without a layout rectangle).
    Rect parentRect() const;
    Vector2 parentSize() const { return parentRect().Size(); }

    // Own space -> screen pixels.
    UiMatrix localToWorldMatrix() const;
    // Bottom-left, top-left, top-right, bottom-right; z is 0.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    // Pivot in world space.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    bool ContainsScreenPoint(Vector2 screen) const;

    // The topmost canvas above (or on) this object, or null.
    Canvas* rootCanvas() const;

    // Writes the pivot's place into the Transform's local position (done automatically).
    void SyncTransform();

    // Layout values with the Transform's moves folded in; used by the layout walk.
    Vector2 EffectiveAnchoredPosition() const { return anchoredPosition(); }

protected:
    void Awake() override { SyncTransform(); }

private:
    friend struct UiLayoutAccess;
    // Folds a move made through the Transform into anchoredPosition_.
    void Fold();
    void WriteLocal(Vector2 pivotInParent);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.f, 100.f};
    Vector2 written_{};  // the local position last written into the Transform
};

// Creates an object with a layout rectangle under `parent` (null: a root object).
GameObject* CreateUiObject(Engine& engine, std::string name, GameObject* parent = nullptr);

}  // namespace engine
