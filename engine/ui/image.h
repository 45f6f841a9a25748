#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// How a filled image shows part of its sprite.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial180: the edge 0 bottom, 1 left, 2 top, 3 right. Radial360: the ray from the
// centre towards 0 bottom, 1 right, 2 top, 3 left.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
inline constexpr int Radial180Bottom = 0, Radial180Left = 1, Radial180Top = 2, Radial180Right = 3;
inline constexpr int Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3;
}  // namespace FillOrigin

// A sprite drawn in the rectangle, tinted by the colour. With no sprite, a plain colour
// rectangle. A filled image shows only the fillAmount part of it.
class Image : public Graphic {
    VS_CLASS(Image)

public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Out-of-range origins are taken modulo the method's number of origins.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    float fillAmount() const { return fillAmount_; }
    // Held within [0, 1] (NaN gives 0).
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    // Makes the rectangle the sprite's size in pixels (one pixel per canvas unit), pinned to
    // its lower anchor. Nothing without a sprite.
    void SetNativeSize();

    GraphicKind kind() const override { return GraphicKind::Image; }

    // Where the sprite is drawn inside the local rectangle: all of it, or with preserveAspect
    // the largest centred part of the sprite's shape.
    Rect DrawnRect(const Rect& localRect) const;
    // The visible part of DrawnRect as a fan: triangles (p0, pi, pi+1) cover it. Empty when
    // nothing shows; the four corners (bottom-left first, anticlockwise) when not filled or
    // fully filled.
    std::vector<Vector2> VisiblePolygon(const Rect& localRect) const;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};

// The part of `rect` a fill shows, as a fan (see Image::VisiblePolygon).
std::vector<Vector2> FillPolygon(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
