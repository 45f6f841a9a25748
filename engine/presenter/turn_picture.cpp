#include "engine/presenter/turn_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

int TurnedSide(const SDL_Surface& picture) {
    if (picture.w <= 0 || picture.h <= 0 || !picture.pixels) return 0;
    const double cx = picture.w * 0.5, cy = picture.h * 0.5;
    double farthest = -1.0;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
        // A pixel's farthest corner from the centre.
        const double dy = std::max(std::fabs(y - cy), std::fabs(y + 1 - cy));
        for (int x = 0; x < picture.w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            const double dx = std::max(std::fabs(x - cx), std::fabs(x + 1 - cx));
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    if (farthest < 0.0) return 0;
    return static_cast<int>(std::ceil(2.0 * std::sqrt(farthest)));
}

void TurnPicture(const SDL_Surface& picture, double degrees, int flip, Uint8* out, int pitch, int side) {
    if (!out || side <= 0 || pitch < side * 4) return;
    const auto clearRow = [&](int y, int from, int to) {
        if (to > from)
            std::memset(out + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(from) * 4, 0,
                        static_cast<std::size_t>(to - from) * 4);
    };
    const int w = picture.w, h = picture.h;
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || !picture.pixels || !std::isfinite(degrees)) {
        for (int y = 0; y < side; ++y) clearRow(y, 0, side);
        return;
    }
    const double radians = degrees * 0.017453292519943295;
    const double c = std::cos(radians), s = std::sin(radians);
    const double half = side * 0.5;
    // The source point of an output pixel centre (X, Y) from the square's centre is the turn
    // undone: u = c X + s Y + w/2, v = -s X + c Y + h/2. Along a row, u and v move by c and -s.
    // A mirror reads u as w - u (or v as h - v): the same span, walked the other way.
    const double su = (flip & SDL_FLIP_HORIZONTAL) ? -1.0 : 1.0, sv = (flip & SDL_FLIP_VERTICAL) ? -1.0 : 1.0;
    const auto* src = static_cast<const Uint8*>(picture.pixels);
    const int srcPitch = picture.pitch;
    constexpr double kOne = 65536.0;
    for (int y = 0; y < side; ++y) {
        const double Y = y + 0.5 - half;
        const double X0 = 0.5 - half;
        const double u0 = c * X0 + s * Y + w * 0.5, v0 = -s * X0 + c * Y + h * 0.5;
        // The x range where 0 <= u < w and 0 <= v < h: one interval per coordinate.
        double lo = 0.0, hi = side;
        const auto clip = [&](double start, double step, double limit) {
            if (std::fabs(step) < 1e-12) {
                if (start < 0.0 || start >= limit) hi = lo;  // the whole row is outside
                return;
            }
            double a = (0.0 - start) / step, b = (limit - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        clip(u0, c, w);
        clip(v0, -s, h);
        int x0 = std::max(0, static_cast<int>(std::ceil(lo))), x1 = std::min(side, static_cast<int>(std::ceil(hi)));
        if (x0 >= x1) x0 = x1 = 0;
        clearRow(y, 0, x0);
        clearRow(y, x1, side);
        if (x0 >= x1) continue;
        auto* row = reinterpret_cast<Uint32*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        const double ua = u0 + c * x0, va = v0 - s * x0;
        // Fixed point 16.16 steps along the span. u and v change linearly, so they are at
        // their extremes at the span's ends: ends that rounding put outside the picture are
        // cleared instead, and every pixel read in between is inside.
        auto u = static_cast<std::int32_t>(std::llround((su > 0 ? ua : w - ua) * kOne));
        auto v = static_cast<std::int32_t>(std::llround((sv > 0 ? va : h - va) * kOne));
        const auto du = static_cast<std::int32_t>(std::llround(su * c * kOne));
        const auto dv = static_cast<std::int32_t>(std::llround(-sv * s * kOne));
        const auto inside = [&](std::int64_t uu, std::int64_t vv) {
            return uu >= 0 && (uu >> 16) < w && vv >= 0 && (vv >> 16) < h;
        };
        while (x0 < x1 && !inside(u, v)) {
            row[x0++] = 0;
            u += du;
            v += dv;
        }
        while (x1 > x0 && !inside(u + static_cast<std::int64_t>(du) * (x1 - 1 - x0),
                                  v + static_cast<std::int64_t>(dv) * (x1 - 1 - x0)))
            row[--x1] = 0;
        for (int x = x0; x < x1; ++x, u += du, v += dv)
            row[x] = reinterpret_cast<const Uint32*>(src + static_cast<std::ptrdiff_t>(v >> 16) * srcPitch)[u >> 16];
    }
}

}  // namespace engine
