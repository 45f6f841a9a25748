// The software renderer's prepared copies: when they are made, and translucent fills drawn
// from a band.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/texture_cache.h"
#include "presenter_test_support.h"

namespace {

using engine::TextureCache;
using engine::presenter_test::TempFolder;

struct SoftwareFrame {
    engine::sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 200, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    Uint32 At(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
};

TEST(TextureCache, CopiesOnlyWhatIsDrawnAtOneSizeFramesRunning) {
    TempFolder folder;
    engine::sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, 0xFF336699u);
    ASSERT_EQ(IMG_SavePNG(picture.get(), (folder / "p.png").string().c_str()), 0);
    SoftwareFrame frame;
    TextureCache cache(frame.renderer.get(), /*preparedCopies=*/true);
    const TextureCache::Entry* entry = cache.Find((folder / "p.png").string());
    ASSERT_NE(entry, nullptr);
    const SDL_Rect whole{0, 0, 8, 8};
    const SDL_Color plain{255, 255, 255, 255};
    const auto ask = [&](int size) { return cache.PreparedCopy(entry->texture.get(), whole, size, size, plain); };

    // A size the picture keeps: copied on its third frame running, then kept.
    for (int i = 1; i < TextureCache::kSteadyFrames; ++i) {
        EXPECT_EQ(ask(20), nullptr) << "frame " << i;
        EXPECT_EQ(ask(20), nullptr) << "asked twice in one frame still counts once";
        cache.EndFrame();
    }
    EXPECT_NE(ask(20), nullptr);
    cache.EndFrame();
    EXPECT_NE(ask(20), nullptr);
    EXPECT_EQ(cache.CopyCount(), 1u);

    // Sizes an animation keeps coming back to, but never holds: no copy, however often.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(ask(30 + i % 2), nullptr);
        cache.EndFrame();
    }
    // A frame missed starts the count again.
    EXPECT_EQ(ask(40), nullptr);
    cache.EndFrame();
    cache.EndFrame();
    for (int i = 1; i < TextureCache::kSteadyFrames; ++i) {
        EXPECT_EQ(ask(40), nullptr);
        cache.EndFrame();
    }
    EXPECT_NE(ask(40), nullptr);
    EXPECT_EQ(cache.CopyCount(), 1u) << "the size-20 copy went after its unused frames";
}

TEST(TextureCache, TranslucentFillsAreBandsCopiedDownTheFill) {
    SoftwareFrame frame;
    TextureCache cache(frame.renderer.get(), /*preparedCopies=*/true);
    const SDL_Color shade{0, 0, 0, 128};
    // Taller than a band and not a whole number of them; drawn until the band is made.
    for (int i = 0; i < TextureCache::kSteadyFrames; ++i) {
        SDL_FillRect(frame.surface.get(), nullptr, 0xFFFFFFFFu);
        engine::draw::FillRect(frame.renderer.get(), 4.f, 10.f, 50.f, 150.f, shade, &cache);
        SDL_RenderFlush(frame.renderer.get());
        cache.EndFrame();
    }
    ASSERT_EQ(cache.CopyCount(), 1u) << "the band";
    const Uint32 inside = frame.At(4, 10);
    EXPECT_NE(inside, 0xFFFFFFFFu);
    for (const auto& [x, y] : {std::pair{53, 10}, {4, 41}, {4, 42}, {30, 100}, {53, 159}})
        EXPECT_EQ(frame.At(x, y), inside) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{3, 10}, {54, 10}, {4, 9}, {4, 160}, {53, 160}})
        EXPECT_EQ(frame.At(x, y), 0xFFFFFFFFu) << "outside at " << x << ", " << y;

    // Plain blending (no copies) gives the same shade.
    TextureCache none(frame.renderer.get(), /*preparedCopies=*/false);
    SDL_FillRect(frame.surface.get(), nullptr, 0xFFFFFFFFu);
    engine::draw::FillRect(frame.renderer.get(), 4.f, 10.f, 50.f, 150.f, shade, &none);
    SDL_RenderFlush(frame.renderer.get());
    const Uint32 blended = frame.At(30, 100);
    for (int c = 0; c < 24; c += 8)
        EXPECT_NEAR(static_cast<int>((blended >> c) & 0xFFu), static_cast<int>((inside >> c) & 0xFFu), 1);
}

}  // namespace
