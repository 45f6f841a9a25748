// Flat triangles written straight into a surface: coverage, shared edges, clipping, blending.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/triangle_fill.h"

using namespace engine;

namespace {

// A 64 x 48 surface that starts opaque black, so a pixel with any other value was written by the
// fill under test. At does no bounds check; callers keep x and y inside the surface.
struct Frame {
    sdl::SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888)};
    Frame() { SDL_FillRect(s.get(), nullptr, 0xff000000u); }
    std::uint32_t At(int x, int y) const {
        // The pitch counts bytes and may exceed the width, so a row is pitch / 4 pixels long.
        return static_cast<const std::uint32_t*>(s->pixels)[static_cast<std::ptrdiff_t>(y) * s->pitch / 4 + x];
    }
    int Count(std::uint32_t value) const {
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) n += At(x, y) == value;
        return n;
    }
};

SDL_Vertex V(float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0.f, 0.f}}; }

const SDL_Color kRed{255, 0, 0, 255};

}  // namespace

TEST(TriangleFill, CoversPixelCentresInsideAndSharedEdgesOnce) {
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> v;
        int pixels;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The single triangle is the square's second half wound the other way. Of its 100 centres, 45
    // lie strictly inside and 10 sit on the diagonal; the first half takes those 10, so 45 + 55 =
    // 100. The thin triangle spans x 3.6 to 3.9 and misses the centres at 3.5 and 4.5.
    const Case cases[] = {
        // Two halves of a 10 x 10 square: 100 pixels, none twice (checked by blending below).
        {"square", {V(2, 2, kRed), V(12, 2, kRed), V(12, 12, kRed), V(2, 2, kRed), V(12, 12, kRed), V(2, 12, kRed)}, 100},
        {"either winding", {V(2, 2, kRed), V(2, 12, kRed), V(12, 12, kRed)}, 45},
        {"thinner than a pixel between centres", {V(3.6f, 0, kRed), V(3.9f, 0, kRed), V(3.9f, 40, kRed)}, 0},
        {"degenerate", {V(5, 5, kRed), V(20, 20, kRed), V(35, 35, kRed)}, 0},
        {"far outside, clipped to the frame", {V(-1e30f, -1e30f, kRed), V(1e30f, -1e30f, kRed), V(0, 1e30f, kRed)}, 64 * 48},
        {"not finite", {V(NAN, 0, kRed), V(10, 0, kRed), V(10, 10, kRed), V(0, 0, kRed), V(inf, 0, kRed), V(0, 9, kRed)}, 0},
        {"a vertex short of a triangle", {V(0, 0, kRed), V(10, 0, kRed)}, 0},
    };
    for (const Case& c : cases) {
        Frame f;
        triangle_fill::Fill(f.s.get(), c.v, /*blend=*/false);
        EXPECT_EQ(f.Count(0xffff0000u), c.pixels) << c.what;
    }
}

TEST(TriangleFill, BlendsOverWhatIsThereAsTheRendererDoes) {
    Frame f;
    // Over opaque black the resulting alpha is 128 + 127 = 255, hence the leading ff in the
    // expected value.
    const SDL_Color half{255, 0, 0, 128};
    const std::vector<SDL_Vertex> square{V(2, 2, half), V(12, 2, half), V(12, 12, half),
                                         V(2, 2, half), V(12, 12, half), V(2, 12, half)};
    triangle_fill::Fill(f.s.get(), square, /*blend=*/true);
    // (255 * 128 + 0 * 127 + 127) / 255 = 128 once; a pixel drawn twice would be 192.
    EXPECT_EQ(f.Count(0xff800000u), 100);
    triangle_fill::Fill(f.s.get(), square, /*blend=*/false);
    // The centre of (5, 5) lies on the diagonal both triangles share.
    EXPECT_EQ(f.At(5, 5), 0x80ff0000u) << "replaced, alpha and all";

    // Also 32 bits per pixel, so it is the channel order that gets it refused.
    sdl::SurfacePtr other{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA8888)};
    EXPECT_FALSE(triangle_fill::CanFill(other.get()));
    EXPECT_FALSE(triangle_fill::CanFill(nullptr));
    triangle_fill::Fill(other.get(), square, false);  // refused, nothing written
}
