/*
 * Works out which part of a rectangle an image covers, as the points of a triangle fan. DrawnRect
 * fits the rectangle to the sprite's shape if asked, then FillPolygon cuts it by the fill amount.
 * Straight fills become a smaller rectangle; radial ones are swept in a unit square and scaled to
 * the rectangle at the end.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
    // Written as !(x > 0) so that a NaN size is refused too.
    if (!sprite_ || !(sprite_->width() > 0.f) || !(sprite_->height() > 0.f)) return;
    RectTransform& rect = RectTransform::Ensure(gameObject());
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta({sprite_->width(), sprite_->height()});
}

Rect Image::DrawnRect(const Rect& r) const {
    if (!preserveAspect_ || !sprite_ || !(sprite_->width() > 0.f) || !(sprite_->height() > 0.f) ||
        !(r.width > 0.f) || !(r.height > 0.f))
        return r;
    const float spriteRatio = sprite_->width() / sprite_->height();
    float w = r.width, h = r.height;
    // A 200 by 100 rectangle with a square sprite has ratio 2 against 1, so the width shrinks to
    // 100 and the height stays.
    if (w / h > spriteRatio)
        w = h * spriteRatio;
    else
        h = w / spriteRatio;
    const Vector2 c = r.Center();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

std::vector<Vector2> Image::VisiblePolygon(const Rect& localRect) const {
    const Rect r = DrawnRect(localRect);
    // An amount of 1 makes FillPolygon return the four corners before it looks at the method or
    // origin.
    if (type_ != Type::Filled) return FillPolygon(r, FillMethod::Horizontal, 0, true, 1.f);
    return FillPolygon(r, fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
}

namespace {

std::vector<Vector2> Corners(const Rect& r) {
    return {{r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}};
}

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.f);
    if (w < 0.f) w += 360.f;
    return w;
}

// Where a ray from `c` (inside or on the unit square) at `degrees` leaves the square.
Vector2 Exit(Vector2 c, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    // In float, the cosine of 90 degrees is a tiny negative number. From c.x = 0 that would give t
    // = 0 and end the ray where it starts.
    if (std::fabs(dx) < 1e-6f) dx = 0.f;
    if (std::fabs(dy) < 1e-6f) dy = 0.f;
    // Longer than the square's diagonal, about 1.41, so a side that is met always replaces it.
    float t = 2.f;
    if (dx > 0.f) t = std::min(t, (1.f - c.x) / dx);
    if (dx < 0.f) t = std::min(t, -c.x / dx);
    if (dy > 0.f) t = std::min(t, (1.f - c.y) / dy);
    if (dy < 0.f) t = std::min(t, -c.y / dy);
    return {Mathf::Clamp01(c.x + dx * t), Mathf::Clamp01(c.y + dy * t)};
}

// A sweep from `c` in unit-square space, anticlockwise by `sweep` degrees (negative:
// clockwise) starting at `start`.
std::vector<Vector2> Sweep(Vector2 c, float start, float sweep) {
    struct Corner {
        float at;
        Vector2 p;
    };
    const float span = std::fabs(sweep);
    std::vector<Corner> passed;
    for (Vector2 k : {Vector2{0.f, 0.f}, Vector2{1.f, 0.f}, Vector2{1.f, 1.f}, Vector2{0.f, 1.f}}) {
        if (k == c) continue;
        const float angle = std::atan2(k.y - c.y, k.x - c.x) * Mathf::Rad2Deg;
        const float at = sweep >= 0.f ? Wrap360(angle - start) : Wrap360(start - angle);
        // Corners on the first or last ray are left out, since Exit already yields those points.
        // From (0, 0), starting at 90 and sweeping -45, corner (1, 1) lies at 45, equal to the
        // span, and is added once, by Exit.
        if (at > 1e-4f && at < span - 1e-4f) passed.push_back({at, k});
    }
    std::sort(passed.begin(), passed.end(), [](const Corner& a, const Corner& b) { return a.at < b.at; });
    std::vector<Vector2> out{c, Exit(c, start)};
    for (const Corner& k : passed) out.push_back(k.p);
    out.push_back(Exit(c, start + sweep));
    return out;
}

// The remainder keeps the sign of origin, hence the second step: -1 with count 4 gives -1, then 3.
int Wrap(int origin, int count) { return ((origin % count) + count) % count; }

}  // namespace

std::vector<Vector2> FillPolygon(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.f || !(rect.width > 0.f) || !(rect.height > 0.f)) return {};
    // A full radial fill must stop here: its sweep would start and end on the same ray.
    if (amount >= 1.f) return Corners(rect);
    switch (method) {
        case FillMethod::Horizontal: {
            const float w = rect.width * amount;
            const float x = Wrap(origin, 2) == 0 ? rect.x : rect.XMax() - w;
            return Corners({x, rect.y, w, rect.height});
        }
        case FillMethod::Vertical: {
            const float h = rect.height * amount;
            const float y = Wrap(origin, 2) == 0 ? rect.y : rect.YMax() - h;
            return Corners({rect.x, y, rect.width, h});
        }
        default:
            break;
    }
    // Radial fills: centre and the span's anticlockwise-first edge, in unit-square space.
    Vector2 centre;
    float first = 0.f, range = 360.f;
    const int o = Wrap(origin, 4);
    if (method == FillMethod::Radial90) {
        static constexpr Vector2 kCorner[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static constexpr float kFirst[4] = {0.f, 270.f, 180.f, 90.f};
        centre = kCorner[o];
        first = kFirst[o];
        range = 90.f;
    } else if (method == FillMethod::Radial180) {
        static constexpr Vector2 kEdge[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        static constexpr float kFirst[4] = {0.f, 270.f, 180.f, 90.f};
        centre = kEdge[o];
        first = kFirst[o];
        range = 180.f;
    } else {
        static constexpr float kRay[4] = {270.f, 0.f, 90.f, 180.f};
        centre = {0.5f, 0.5f};
        first = kRay[o];
    }
    // Radial90 from origin 0, clockwise, at 0.5 starts at 90 and sweeps -45, giving (0, 0), (0,
    // 1), (1, 1): the upper-left half.
    const float sweep = range * amount;
    // Clockwise fills start at the span's other edge (a full circle starts at the ray).
    const float start = clockwise ? (range < 360.f ? first + range : first) : first;
    std::vector<Vector2> unit = Sweep(centre, start, clockwise ? -sweep : sweep);
    // Angles were measured in the square, so on a wide rectangle 45 degrees becomes its diagonal.
    for (Vector2& p : unit) p = {rect.x + p.x * rect.width, rect.y + p.y * rect.height};
    return unit;
}

}  // namespace engine
