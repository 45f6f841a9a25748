/*
 * Turns sprites and raw images into texture coordinates before anything is drawn. For a sprite,
 * SpriteSourcePixels finds its pixel rectangle, which ImageFan takes as `source` to give each
 * corner of the visible polygon its place in the texture. Raw images go through RawImageTiles
 * instead, which cuts each axis on its own with AxisSpans and pairs the pieces into tiles. Both
 * paths turn y over, from up in the interface to down in the texture.
 */
#include "engine/presenter/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// One axis of a repeat: local fractions [t0, t1] show texture fractions [s0, s1] (s0 <= s1).
struct Span {
    float t0, t1, s0, s1;
};

// Cuts the axis wherever it crosses a whole number. Start 0.5 and length 1 give two spans: local 0
// to 0.5 shows texture 0.5 to 1, then local 0.5 to 1 shows 0 to 0.5. With a negative length the
// division by it swaps t0 and t1, which mirrors the piece.
std::vector<Span> AxisSpans(float start, float length) {
    std::vector<Span> out;
    const float end = start + length;
    // Too short to divide by: the whole axis shows one line of the texture.
    if (std::fabs(length) < 1e-6f) {
        const float s = start - std::floor(start);
        out.push_back({0.f, 1.f, s, s});
        return out;
    }
    const float lo = std::min(start, end), hi = std::max(start, end);
    const double first = std::floor(static_cast<double>(lo));
    const double last = std::ceil(static_cast<double>(hi));
    if (last - first > kMaxRepeats) {
        // Once across; a negative length still mirrors.
        out.push_back(length > 0.f ? Span{0.f, 1.f, 0.f, 1.f} : Span{1.f, 0.f, 0.f, 1.f});
        return out;
    }
    // Counted in double because a float stops growing at 16777216, where adding 1 is lost, and the
    // loop would not end.
    for (double k = first; k < last; k += 1.0) {
        const float a = static_cast<float>(std::max(static_cast<double>(lo), k));
        const float b = static_cast<float>(std::min(static_cast<double>(hi), k + 1.0));
        if (!(b > a)) continue;
        out.push_back({(a - start) / length, (b - start) / length, a - static_cast<float>(k),
                       b - static_cast<float>(k)});
    }
    return out;
}

}  // namespace

Rect SpriteSourcePixels(const Sprite& sprite, int textureWidth, int textureHeight) {
    const float tw = static_cast<float>(std::max(textureWidth, 0)), th = static_cast<float>(std::max(textureHeight, 0));
    const Rect& r = sprite.rect;
    if (!Finite(r) || !(r.width > 0.f) || !(r.height > 0.f)) return {0.f, 0.f, tw, th};
    const float x0 = std::clamp(r.x, 0.f, tw), x1 = std::clamp(r.x + r.width, 0.f, tw);
    // With a texture 100 high, y 10 and height 30 give rows 60 to 90 from the top.
    const float yTop = std::clamp(th - (r.y + r.height), 0.f, th), yBottom = std::clamp(th - r.y, 0.f, th);
    return {x0, yTop, x1 - x0, yBottom - yTop};
}

std::vector<TexturedPoint> ImageFan(const Image& image, const Rect& localRect, const Rect& source, int textureWidth,
                                    int textureHeight) {
    std::vector<TexturedPoint> out;
    const Rect drawn = image.DrawnRect(localRect);
    if (!(drawn.width > 0.f) || !(drawn.height > 0.f) || textureWidth <= 0 || textureHeight <= 0) return out;
    const std::vector<Vector2> polygon = image.VisiblePolygon(localRect);
    out.reserve(polygon.size());
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    for (const Vector2& p : polygon) {
        // Measured across the whole drawn rectangle, not the polygon, so a half-filled image shows
        // half of its source rather than all of it squeezed.
        const float u = Mathf::Clamp01((p.x - drawn.x) / drawn.width);
        const float v = Mathf::Clamp01((p.y - drawn.y) / drawn.height);
        out.push_back({p, {(source.x + u * source.width) / tw, (source.y + (1.f - v) * source.height) / th}});
    }
    return out;
}

std::vector<UvTile> RawImageTiles(const Rect& localRect, const Rect& uvRect) {
    std::vector<UvTile> out;
    if (!Finite(localRect) || !Finite(uvRect)) return out;
    const std::vector<Span> xs = AxisSpans(uvRect.x, uvRect.width);
    const std::vector<Span> ys = AxisSpans(uvRect.y, uvRect.height);
    out.reserve(xs.size() * ys.size());
    for (const Span& sy : ys) {
        for (const Span& sx : xs) {
            UvTile t;
            t.x0 = localRect.x + sx.t0 * localRect.width;
            t.x1 = localRect.x + sx.t1 * localRect.width;
            t.u0 = sx.s0;
            t.u1 = sx.s1;
            // Texture rows run top-down, the interface's y runs up.
            t.y0 = localRect.y + sy.t0 * localRect.height;
            t.y1 = localRect.y + sy.t1 * localRect.height;
            t.v0 = 1.f - sy.s0;
            t.v1 = 1.f - sy.s1;
            out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
