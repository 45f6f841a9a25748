/*
 * Turns each triangle into one horizontal run of pixels per row, found by cutting its edges at the
 * height of the row's pixel centres. Fill checks the surface, limits the clip to its bounds and
 * locks it if needed, then passes the vertices on in threes. One rounding rule decides both the
 * rows and the ends of each run, and that keeps neighbouring triangles from sharing pixels. No
 * state is kept between calls.
 */
#include "engine/presenter/triangle_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::triangle_fill {
namespace {

struct Span {
    int x0, x1;  // [x0, x1)
};

// The first pixel index whose centre is at or right of `x`, clamped to [lo, hi]: the
// conversion to int happens only on a value already inside the range.
int FirstCentreAtOrAfter(double x, int lo, int hi) {
    // Pixel i has its centre at i + 0.5: x = 2.5 gives 2, while x = 2.6 gives 3.
    const double c = std::ceil(x - 0.5);
    // Written as a negation so that NaN also ends here, before the cast.
    if (!(c > lo)) return lo;
    if (c >= hi) return hi;
    return static_cast<int>(c);
}

// Adding 127 rounds to nearest. The weights a and ia sum to 255, so no channel can pass 255 and
// spill into its neighbour: a = 128 over an opaque pixel gives alpha 128 + 127 = 255.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t ia = 255u - a;
    const std::uint32_t dr = (dst >> 16) & 0xffu, dg = (dst >> 8) & 0xffu, db = dst & 0xffu, da = dst >> 24;
    const std::uint32_t orr = (r * a + dr * ia + 127u) / 255u;
    const std::uint32_t og = (g * a + dg * ia + 127u) / 255u;
    const std::uint32_t ob = (b * a + db * ia + 127u) / 255u;
    const std::uint32_t oa = a + (da * ia + 127u) / 255u;
    return (oa << 24) | (orr << 16) | (og << 8) | ob;
}

void FillOne(SDL_Surface* s, const SDL_Rect& clip, const SDL_Vertex* v, bool blend) {
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
        px[k] = v[k].position.x;
        py[k] = v[k].position.y;
        if (!std::isfinite(px[k]) || !std::isfinite(py[k])) return;
    }
    const double top = std::min({py[0], py[1], py[2]});
    const double bottom = std::max({py[0], py[1], py[2]});
    const int y0 = FirstCentreAtOrAfter(top, clip.y, clip.y + clip.h);
    // The end row is exclusive: top 1.0 and bottom 3.0 give rows 1 and 2.
    const int y1 = FirstCentreAtOrAfter(bottom, clip.y, clip.y + clip.h);
    if (y0 >= y1) return;

    const SDL_Color c = v[0].color;
    // Only blending makes a clear colour a no-op; when replacing, it must still be written.
    if (c.a == 0 && blend) return;
    const bool replace = !blend || c.a == 255;
    // What a replaced pixel becomes, alpha and all.
    const std::uint32_t value = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    auto* rows = static_cast<std::uint8_t*>(s->pixels);

    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        double left = INFINITY, right = -INFINITY;
        int crossings = 0;
        for (int k = 0; k < 3; ++k) {
            const int j = (k + 1) % 3;
            const double ya = py[k], yb = py[j];
            // Half-open in y: an edge counts for centres in [min y, max y).
            if (!((ya <= cy && cy < yb) || (yb <= cy && cy < ya))) continue;
            // The test above passes only when ya and yb differ, so the divisor is never zero.
            const double x = px[k] + (cy - ya) * (px[j] - px[k]) / (yb - ya);
            left = std::min(left, x);
            right = std::max(right, x);
            ++crossings;
        }
        // Without crossings, left and right are still infinite.
        if (crossings < 2) continue;
        const int x0 = FirstCentreAtOrAfter(left, clip.x, clip.x + clip.w);
        const int x1 = FirstCentreAtOrAfter(right, clip.x, clip.x + clip.w);
        if (x0 >= x1) continue;
        // The pitch is in bytes, so the row is found before the cast to pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * s->pitch);
        if (replace) {
            std::fill(row + x0, row + x1, value);
        } else {
            for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], c.r, c.g, c.b, c.a);
        }
    }
}

}  // namespace

bool CanFill(const SDL_Surface* surface) {
    return surface && surface->pixels && surface->format && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           surface->pitch >= surface->w * 4;
}

void Fill(SDL_Surface* surface, const std::vector<SDL_Vertex>& vertices, bool blend) {
    if (!CanFill(surface)) return;
    SDL_Rect clip{};
    SDL_GetClipRect(surface, &clip);
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&clip, &whole, &clip)) return;
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    if (SDL_MUSTLOCK(surface) && !locked) return;
    // One or two leftover vertices are ignored: 7 vertices draw two triangles.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) FillOne(surface, clip, &vertices[i], blend);
    if (locked) SDL_UnlockSurface(surface);
}

}  // namespace engine::triangle_fill
