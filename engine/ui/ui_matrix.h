#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// 2D affine map used by the interface layout: (x, y) -> (a x + c y + tx, b x + d y + ty).
// The interface is flat, so a node's rotation counts only through its projection onto the
// screen plane.
struct UiMatrix {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr UiMatrix Identity() { return {}; }
    static constexpr UiMatrix Translation(Vector2 t) { return {1.f, 0.f, 0.f, 1.f, t.x, t.y}; }
    static constexpr UiMatrix Scale(Vector2 s) { return {s.x, 0.f, 0.f, s.y, 0.f, 0.f}; }
    // Rotation (projected onto the XY plane) followed by the x/y scale, applied before it.
    static UiMatrix RotationScale(const Quaternion& rotation, const Vector3& scale);

    constexpr Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }

    // False (and `out` untouched) when the map is degenerate or not finite.
    bool TryInverse(UiMatrix& out) const;
};

// l * r applies r first, then l.
constexpr UiMatrix operator*(const UiMatrix& l, const UiMatrix& r) {
    return {l.a * r.a + l.c * r.b,          l.b * r.a + l.d * r.b,
            l.a * r.c + l.c * r.d,          l.b * r.c + l.d * r.d,
            l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

inline UiMatrix UiMatrix::RotationScale(const Quaternion& q, const Vector3& s) {
    if (q.x == 0.f && q.y == 0.f && q.z == 0.f) return Scale({s.x, s.y});
    const Vector3 xAxis = q * Vector3::Right();
    const Vector3 yAxis = q * Vector3::Up();
    return {xAxis.x * s.x, xAxis.y * s.x, yAxis.x * s.y, yAxis.y * s.y, 0.f, 0.f};
}

inline bool UiMatrix::TryInverse(UiMatrix& out) const {
    const float det = Determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-20f) return false;
    const float inv = 1.f / det;
    UiMatrix r{d * inv, -b * inv, -c * inv, a * inv, 0.f, 0.f};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    if (!std::isfinite(r.tx) || !std::isfinite(r.ty)) return false;
    out = r;
    return true;
}

}  // namespace engine
