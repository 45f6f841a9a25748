// Turning a picture into a square for the software renderer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/texture_cache.h"
#include "engine/presenter/turn_picture.h"

namespace {

engine::sdl::SurfacePtr Picture(int w, int h) {
    engine::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                0xFF000000u | static_cast<Uint32>(y * 16 + x + 1);
    return s;
}

Uint32 At(const std::vector<Uint32>& out, int side, int x, int y) { return out[static_cast<std::size_t>(y * side + x)]; }

}  // namespace

TEST(TurnPicture, TurnsMirrorsAndClearsAroundThePicture) {
    // 4 x 2, turned in a square of 4: each value is its source pixel (y * 16 + x + 1).
    const auto picture = Picture(4, 2);
    struct Case {
        double degrees;
        int flip;
        int x, y;          // an output pixel
        Uint32 source;     // the picture's pixel there, 0 for clear
    };
    const Case cases[] = {
        {0.0, SDL_FLIP_NONE, 0, 1, 0xFF000001u},  {0.0, SDL_FLIP_NONE, 3, 2, 0xFF000014u},
        {0.0, SDL_FLIP_NONE, 0, 0, 0u},           // above the picture
        {90.0, SDL_FLIP_NONE, 2, 0, 0xFF000001u},  // clockwise: the top-left corner goes top-right
        {90.0, SDL_FLIP_NONE, 1, 3, 0xFF000014u}, {90.0, SDL_FLIP_NONE, 0, 0, 0u},
        {0.0, SDL_FLIP_HORIZONTAL, 0, 1, 0xFF000004u}, {0.0, SDL_FLIP_VERTICAL, 0, 1, 0xFF000011u},
        {180.0, SDL_FLIP_NONE, 3, 2, 0xFF000001u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " " << c.flip << " at " << c.x << "," << c.y);
        std::vector<Uint32> out(16, 0xDEADBEEFu);
        engine::TurnPicture(*picture, c.degrees, c.flip, reinterpret_cast<Uint8*>(out.data()), 16, 4);
        EXPECT_EQ(At(out, 4, c.x, c.y), c.source);
    }
}

TEST(TurnPicture, BadAnglesAndSizesWriteOnlyClearPixels) {
    const auto picture = Picture(3, 3);
    for (double degrees : {std::nan(""), 1e300, -1e300}) {
        std::vector<Uint32> out(25, 0xDEADBEEFu);
        engine::TurnPicture(*picture, degrees, SDL_FLIP_NONE, reinterpret_cast<Uint8*>(out.data()), 20, 5);
        for (Uint32 p : out)
            if (std::isfinite(degrees)) {
                EXPECT_NE(p, 0xDEADBEEFu);
            } else {
                EXPECT_EQ(p, 0u);
            }
    }
    std::vector<Uint32> small(4, 7u);
    engine::TurnPicture(*picture, 30.0, SDL_FLIP_NONE, reinterpret_cast<Uint8*>(small.data()), 4, 2);  // pitch too short
    EXPECT_EQ(small[0], 7u);
}

TEST(TurnPicture, TheSquareHoldsWhatThePictureShows) {
    const auto square = Picture(10, 10);
    EXPECT_EQ(engine::TurnedSide(*square), 15);  // the diagonal, 14.14, rounded up
    // A picture transparent outside a centred disc of radius 3 needs only the disc's room.
    auto disc = Picture(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x - 4.5) * (x - 4.5) + (y - 4.5) * (y - 4.5) > 9.0)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(disc->pixels) + y * disc->pitch)[x] = 0u;
    EXPECT_LE(engine::TurnedSide(*disc), 10);
    auto clear = Picture(4, 4);
    SDL_FillRect(clear.get(), nullptr, 0u);
    EXPECT_EQ(engine::TurnedSide(*clear), 0);
}
