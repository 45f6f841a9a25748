// Smooth scaling gives, pixel for pixel, what the plain four-tap filter below gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "engine/presenter/frame_blend.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/texture_cache.h"

namespace {

using engine::ScaleSmooth;
using engine::sdl::SurfacePtr;

// Holds smooth scaling to a plainly written four-tap filter that supplies the expected pixels.
// Reference reads the chosen part of a source through At, tints and premultiplies it, filters it
// and turns it back to straight colour. The first test paints two sources and takes each case
// through three routes: scaling alone, scaling with the source's alpha runs, and scaling into a
// picture already filled with other pixels. The second test hands over sizes and parts that have
// to be answered with null.
Uint32& At(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
}

// The filter written plainly: premultiply every texel, four taps an output pixel, one rounding,
// a division back to straight colour.
std::vector<Uint32> Reference(SDL_Surface& source, const SDL_Rect& rect, int width, int height, SDL_Color color) {
    std::vector<unsigned> pre(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h) * 4);
    const auto texel = [&](int x, int y) { return &pre[(static_cast<std::size_t>(y) * rect.w + x) * 4]; };
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x) {
            const Uint32 p = At(source, rect.x + x, rect.y + y);
            // Each product is cut down, not rounded, before the next step, so the order of the
            // factors matters. Alpha 200 under a colour alpha of 128 gives 25600 / 255 = 100; red
            // 200 tinted by 100 gives 78, and 78 * 100 / 255 stores 30.
            const unsigned a = (p >> 24) * color.a / 255u;
            unsigned* q = texel(x, y);
            q[0] = a;
            q[1] = ((p >> 16) & 0xFFu) * color.r / 255u * a / 255u;
            q[2] = ((p >> 8) & 0xFFu) * color.g / 255u * a / 255u;
            q[3] = (p & 0xFFu) * color.b / 255u * a / 255u;
        }
    struct Tap {
        int i0, i1, w;
    };
    const auto taps = [](int from, int to) {
        std::vector<Tap> t;
        const double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            // Pixel centres are lined up, then held inside the source. From 4 texels to 8, output
            // 1 sits at 1.5 * 0.5 - 0.5 = 0.25, which gives texels 0 and 1 with weight 64 of 256;
            // output 0 would sit at -0.25 and is held at 0.
            const double s = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
            const int i0 = static_cast<int>(s);
            // At the last texel both taps name the same one, so nothing is read past the part, and
            // a part one texel wide works too.
            t.push_back({i0, std::min(i0 + 1, from - 1), static_cast<int>((s - i0) * 256.0 + 0.5)});
        }
        return t;
    };
    const std::vector<Tap> xs = taps(rect.w, width), ys = taps(rect.h, height);
    std::vector<Uint32> out;
    for (const Tap& ty : ys)
        for (const Tap& tx : xs) {
            unsigned c[4];
            for (int k = 0; k < 4; ++k) {
                const unsigned wx = static_cast<unsigned>(tx.w), wy = static_cast<unsigned>(ty.w);
                const unsigned top = texel(tx.i0, ty.i0)[k] * (256 - wx) + texel(tx.i1, ty.i0)[k] * wx;
                const unsigned bottom = texel(tx.i0, ty.i1)[k] * (256 - wx) + texel(tx.i1, ty.i1)[k] * wx;
                // The two weights of each axis add up to 256, so the sum is scaled by 65536 and
                // adding 32768 rounds it to nearest. The largest sum, 255 * 65536 + 32768, fits in
                // 32 bits.
                c[k] = (top * (256 - wy) + bottom * wy + 32768u) >> 16;
            }
            const unsigned a = std::min(c[0], 255u);
            // Adding half of alpha rounds the division to nearest: 30 under alpha 100 comes back
            // as 7700 / 100 = 77. It must not run for alpha 0, which the next line answers with a
            // pixel of zero.
            const auto un = [a](unsigned v) { return std::min(255u, (v * 255u + a / 2) / a); };
            out.push_back(a == 0 ? 0 : (a << 24) | (un(c[1]) << 16) | (un(c[2]) << 8) | un(c[3]));
        }
    return out;
}

SurfacePtr Picture(int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

TEST(ScaleSmooth, GivesThePlainFiltersPixels) {
    // Clear, soft-edged and opaque parts in many colours, and a see-through band.
    SurfacePtr mixed = Picture(45, 29);
    for (int y = 0; y < mixed->h; ++y)
        for (int x = 0; x < mixed->w; ++x) {
            // A squared distance with the height counted threefold, so the shape is a flat ellipse
            // round (22, 14). Above the band, alpha is full below 120, falls to 1 at 299 and is 0
            // from 300 on; a distance of 210 gives 90 * 255 / 180 = 127.
            const int d = (x - 22) * (x - 22) + (y - 14) * (y - 14) * 3;
            const Uint32 a = y > 25 ? 90u : d < 120 ? 255u : d < 300 ? static_cast<Uint32>(300 - d) * 255u / 180u : 0u;
            // Clear pixels get a colour too, so a filter that skipped premultiplying would let it
            // bleed into the soft edges.
            At(*mixed, x, y) = a << 24 | ((static_cast<Uint32>(x * 73 + y * 151) * 2654435761u) >> 8 & 0xFFFFFFu);
        }
    // Every alpha (a row each) over colours from dark to full: at its own size every
    // premultiplied value under every alpha comes back through the division.
    SurfacePtr ramp = Picture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            At(*ramp, x, y) = static_cast<Uint32>(y) << 24 | static_cast<Uint32>(x) << 16 |
                              static_cast<Uint32>(255 - x) << 8 | static_cast<Uint32>((x * 7 + y) & 0xFF);
    const SDL_Color plain{255, 255, 255, 255};
    struct Case {
        SDL_Surface* source;
        SDL_Rect rect;
        int width, height;
        SDL_Color color;
    };
    const Case cases[] = {
        {mixed.get(), {0, 0, 45, 29}, 107, 71, plain},               // up, odd sizes
        {mixed.get(), {0, 0, 45, 29}, 46, 30, plain},                // up by one
        {mixed.get(), {0, 0, 45, 29}, 13, 9, plain},                 // down
        {mixed.get(), {0, 0, 45, 29}, 45, 29, plain},                // own size
        {mixed.get(), {0, 0, 45, 29}, 1, 1, plain},                  // to one pixel
        {mixed.get(), {0, 0, 45, 29}, 3, 61, plain},                 // narrower and taller
        {mixed.get(), {22, 14, 1, 1}, 9, 5, plain},                  // from one pixel
        {mixed.get(), {0, 20, 45, 1}, 60, 3, plain},                 // from one row
        {mixed.get(), {5, 3, 31, 19}, 77, 40, {200, 100, 50, 128}},  // part of it, tinted, half faded
        {mixed.get(), {5, 3, 31, 19}, 17, 11, {10, 250, 128, 255}},  // part of it, tinted
        {mixed.get(), {0, 0, 45, 29}, 50, 50, {255, 255, 255, 0}},   // faded out
        {mixed.get(), {0, 0, 45, 29}, 64, 33, {255, 255, 255, 1}},   // almost faded out
        {ramp.get(), {0, 0, 256, 256}, 256, 256, plain},
        {ramp.get(), {0, 0, 256, 256}, 301, 203, {255, 128, 64, 200}},
        {ramp.get(), {7, 0, 249, 256}, 123, 255, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.w << "x" << c.rect.h << " at " << c.rect.x << "," << c.rect.y << " to "
                                        << c.width << "x" << c.height << ", colour alpha " << int{c.color.a});
        const SurfacePtr got = ScaleSmooth(*c.source, c.rect, c.width, c.height, c.color);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->w, c.width);
        ASSERT_EQ(got->h, c.height);
        const std::vector<Uint32> want = Reference(*c.source, c.rect, c.width, c.height, c.color);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(At(*got, x, y), want[static_cast<std::size_t>(y) * c.width + x]) << "at " << x << ", " << y;

        // Going by the source's runs changes no pixel; into a used picture, the parts left
        // out are those the output's runs call clear, and clear they are.
        const engine::blend::AlphaRuns runs = engine::blend::AlphaRuns::Of(*c.source);
        const SurfacePtr byRuns = ScaleSmooth(*c.source, c.rect, c.width, c.height, c.color, &runs);
        ASSERT_NE(byRuns, nullptr);
        ASSERT_EQ(std::memcmp(byRuns->pixels, got->pixels, static_cast<std::size_t>(got->pitch) * got->h), 0);
        SurfacePtr used = Picture(c.width, c.height);
        // The fill has alpha 0x7F, so a pixel left unwritten but not called clear shows up as a
        // mismatch.
        SDL_FillRect(used.get(), nullptr, 0x7F123456u);
        engine::blend::AlphaRuns outRuns;
        ASSERT_TRUE(engine::ScaleSmoothInto(*c.source, c.rect, c.color, *used, &runs, &outRuns));
        ASSERT_EQ(outRuns.Height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            // x carries on from one run to the next, as a run's end is the first column after it.
            // Reaching the width afterwards shows that the runs cover the whole row.
            int x = 0;
            for (const engine::blend::AlphaRuns::Run& run : outRuns.Row(y))
                for (; x < run.end; ++x) {
                    const Uint32 w = want[static_cast<std::size_t>(y) * c.width + x];
                    if (run.kind == engine::blend::AlphaRuns::Kind::Clear) ASSERT_EQ(w >> 24, 0u) << "at " << x << ", " << y;
                    else ASSERT_EQ(At(*used, x, y), w) << "at " << x << ", " << y;
                }
            ASSERT_EQ(x, c.width);
        }
    }
}

TEST(ScaleSmooth, RefusesEmptySizesAndPartsOutsideThePicture) {
    SurfacePtr picture = Picture(8, 6);
    // The INT_MAX entries would overflow an int if the bounds were tested by adding position and
    // size, so they need a comparison that avoids that sum.
    const struct {
        SDL_Rect rect;
        int width, height;
    } bad[] = {{{0, 0, 8, 6}, 0, 4},  {{0, 0, 8, 6}, 4, -1}, {{0, 0, 0, 6}, 4, 4},  {{0, 0, 8, -2}, 4, 4},
               {{-1, 0, 8, 6}, 4, 4}, {{0, -1, 4, 4}, 4, 4}, {{1, 0, 8, 6}, 4, 4},  {{0, 3, 8, 4}, 4, 4},
               {{INT_MAX, 0, 8, 6}, 4, 4}, {{0, INT_MAX, 8, 6}, 4, 4}, {{1, 0, INT_MAX, 6}, 4, 4}};
    for (const auto& b : bad)
        EXPECT_EQ(ScaleSmooth(*picture, b.rect, b.width, b.height), nullptr)
            << b.rect.x << "," << b.rect.y << " " << b.rect.w << "x" << b.rect.h << " to " << b.width << "x" << b.height;
}

}  // namespace
