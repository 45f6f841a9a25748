// Software drawing: when prepared copies are made, and drawing straight into the frame gives
// what SDL's own blitters give.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/presenter/frame_blend.h"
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
    TextureCache cache(frame.renderer.get(), frame.surface.get());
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

// The scratch picture takes each size asked for, tells when it still holds the last picture,
// and keeps its pixels while the size shrinks; gone after frames unused. Each of a few parts
// asked for by turns keeps its own.
TEST(TextureCache, ScratchFollowsTheSizeAskedFor) {
    SoftwareFrame frame;
    TextureCache cache(frame.renderer.get(), frame.surface.get());
    const SDL_Rect whole{0, 0, 8, 8}, part{1, 1, 4, 4};
    const struct {
        int w, h;
        bool holds;
        bool samePixels;  // as the step before (else new ones may or may not land there)
    } steps[] = {{10, 10, false, false}, {10, 10, true, true}, {30, 20, false, false},
                 {12, 7, false, true},  {30, 20, false, true}, {30, 20, true, true}};
    const void* last = nullptr;
    for (const auto& step : steps) {
        const TextureCache::ScratchPicture scratch = cache.Scratch(nullptr, whole, step.w, step.h);
        ASSERT_NE(scratch.pixels, nullptr);
        ASSERT_NE(scratch.runs, nullptr);
        EXPECT_EQ(scratch.pixels->w, step.w);
        EXPECT_EQ(scratch.pixels->h, step.h);
        EXPECT_EQ(scratch.holds, step.holds) << step.w << "x" << step.h;
        if (step.samePixels) {
            EXPECT_EQ(scratch.pixels->pixels, last) << step.w << "x" << step.h;
        }
        SDL_FillRect(scratch.pixels, nullptr, 0x80FF0000u);  // every pixel can be written
        last = scratch.pixels->pixels;
        // Another part in between takes nothing from it.
        EXPECT_NE(cache.Scratch(nullptr, part, 5, 5).pixels, nullptr);
        cache.EndFrame();
    }
    EXPECT_TRUE(cache.Scratch(nullptr, part, 5, 5).holds);
    // Together they keep to about a frame's worth: a large one gives its pixels up to a
    // frame-sized one; small ones stay beside it.
    ASSERT_NE(cache.Scratch(nullptr, whole, 1000, 1000).pixels, nullptr);
    ASSERT_NE(cache.Scratch(nullptr, part, 1080, 1920).pixels, nullptr);
    EXPECT_FALSE(cache.Scratch(nullptr, whole, 1000, 1000).holds) << "gave its pixels up";
    EXPECT_FALSE(cache.Scratch(nullptr, part, 1080, 1920).holds) << "and this one to it";
    ASSERT_NE(cache.Scratch(nullptr, whole, 30, 20).pixels, nullptr);
    EXPECT_TRUE(cache.Scratch(nullptr, part, 1080, 1920).holds) << "small ones stay beside it";
    cache.ForgetScratch(nullptr, whole);
    EXPECT_FALSE(cache.Scratch(nullptr, whole, 30, 20).holds) << "forgotten";
    for (int i = 0; i <= TextureCache::kKeepFrames; ++i) cache.EndFrame();
    const TextureCache::ScratchPicture again = cache.Scratch(nullptr, whole, 30, 20);
    ASSERT_NE(again.pixels, nullptr);
    EXPECT_FALSE(again.holds) << "let go after frames unused";
    EXPECT_EQ(cache.Scratch(nullptr, whole, 0, 20).pixels, nullptr);
}

// Every alpha over every kind of pixel below: straight into the frame as SDL blends, fills
// and picture copies alike, clipped where asked.
TEST(FrameBlend, GivesWhatSdlsBlittersGive) {
    constexpr int kW = 67, kH = 256;  // not a whole number of 4-pixel groups
    const auto make = [] {
        return engine::sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    };
    const auto at = [](SDL_Surface& s, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
    };
    auto below = make(), source = make();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            at(*below, x, y) = 0xFF000000u | static_cast<Uint32>((x * 37 + y * 11) * 2654435761u >> 8 & 0xFFFFFFu);
            // Row y has alpha y: all of 0..255, each over many colours.
            at(*source, x, y) = (static_cast<Uint32>(y) << 24) | static_cast<Uint32>((x * 91 + y * 7) * 40503u & 0xFFFFFFu);
        }
    const auto fresh = [&] {
        auto s = make();
        SDL_BlitSurface(below.get(), nullptr, s.get(), nullptr);
        return s;
    };
    SDL_SetSurfaceBlendMode(below.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);

    auto bySdl = fresh(), direct = fresh();
    SDL_BlitSurface(source.get(), nullptr, bySdl.get(), nullptr);
    engine::blend::Copy(*direct, *source, {0, 0, kW, kH}, 0, 0, false, SDL_FLIP_NONE, nullptr);
    // Colours alike (the frame's alpha bytes show nowhere).
    const auto same = [](Uint32 a, Uint32 b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_PRED2(same, at(*direct, x, y), at(*bySdl, x, y)) << "copy at " << x << ", " << y;

    // A fill of each alpha is a copy of a picture of that one colour.
    for (int alpha : {1, 77, 128, 200, 254}) {
        auto picture = make();
        SDL_FillRect(picture.get(), nullptr, (static_cast<Uint32>(alpha) << 24) | 0x2080F0u);
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        auto filledBySdl = fresh(), filled = fresh();
        SDL_BlitSurface(picture.get(), nullptr, filledBySdl.get(), nullptr);
        engine::blend::Fill(*filled, {0, 0, kW, kH}, {0x20, 0x80, 0xF0, static_cast<Uint8>(alpha)}, nullptr);
        for (int y = 0; y < kH; y += 5)
            for (int x = 0; x < kW; ++x)
                ASSERT_PRED2(same, at(*filled, x, y), at(*filledBySdl, x, y)) << "fill " << alpha << " at " << x << ", " << y;
    }

    // The renderer's own translucent fill, rounded its way.
    for (int alpha : {1, 77, 128, 254}) {
        auto filledBySdl = fresh(), filled = fresh();
        engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(filledBySdl.get()));
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), 0x20, 0x80, 0xF0, static_cast<Uint8>(alpha));
        SDL_RenderFillRect(renderer.get(), nullptr);
        SDL_RenderFlush(renderer.get());
        engine::blend::Fill(*filled, {0, 0, kW, kH}, {0x20, 0x80, 0xF0, static_cast<Uint8>(alpha)}, nullptr,
                            engine::blend::Rounding::RendererFill);
        for (int y = 0; y < kH; y += 3)
            for (int x = 0; x < kW; ++x)
                ASSERT_PRED2(same, at(*filled, x, y), at(*filledBySdl, x, y)) << "renderer fill " << alpha << " at " << x;
    }

    // Clipped, placed, mirrored: what lies outside stays as it was.
    auto clipped = fresh();
    const SDL_Rect clip{10, 20, 30, 40};
    engine::blend::Copy(*clipped, *source, {0, 200, 40, 50}, 5, 15, true, SDL_FLIP_HORIZONTAL, &clip);
    EXPECT_EQ(at(*clipped, 9, 30), at(*below, 9, 30));
    EXPECT_EQ(at(*clipped, 40, 30), at(*below, 40, 30));
    EXPECT_EQ(at(*clipped, 20, 60), at(*below, 20, 60));
    EXPECT_EQ(at(*clipped, 10, 20), at(*source, 40 - 1 - 5, 205)) << "mirrored: column 5 of the copy shows its 35th";
    engine::blend::Fill(*clipped, {-50, -50, 1000, 1000}, {1, 2, 3, 100}, &clip);  // held inside the clip
    EXPECT_EQ(at(*clipped, 9, 19), at(*below, 9, 19));
}

// Runs skip, copy or blend each part of a row; the frame comes out as a plain blend gives it,
// wherever the copy lands, clipped or mirrored.
TEST(FrameBlend, RunsChangeNoPixel) {
    using Runs = engine::blend::AlphaRuns;
    constexpr int kW = 90, kH = 40;
    auto source = engine::sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    const auto at = [](SDL_Surface& s, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
    };
    // Row 0: 3 clear, 20 opaque, 5 between, 2 clear, 30 opaque, 25 of one see-through colour,
    // 5 clear. Further rows: a disc with soft edges over a see-through panel.
    for (int x = 0; x < kW; ++x) {
        const Uint32 a = x < 3 ? 0 : x < 23 ? 255 : x < 28 ? 128 : x < 30 ? 0 : x < 60 ? 255 : x < 85 ? 100 : 0;
        at(*source, x, 0) = a << 24 | 0x123456u;
    }
    for (int y = 1; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double r = std::hypot(x - 45.0, (y - 20.0) * 2.0);
            const int a = std::clamp(static_cast<int>((40.0 - r) * 40.0), 0, 255);
            at(*source, x, y) = a > 0 ? static_cast<Uint32>(a) << 24 | static_cast<Uint32>(x * 2654435761u >> 8 & 0xFFFFFFu)
                                      : 0xC0204060u;
        }
    const Runs runs = Runs::Of(*source);
    ASSERT_EQ(runs.Height(), kH);
    const auto row0 = runs.Row(0);
    const std::vector<std::pair<int, Runs::Kind>> want{
        {3, Runs::Kind::Blend}, {23, Runs::Kind::Opaque}, {30, Runs::Kind::Blend},
        {60, Runs::Kind::Opaque}, {85, Runs::Kind::Solid}, {kW, Runs::Kind::Blend}};
    ASSERT_EQ(row0.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(row0[i].end, want[i].first) << i;
        EXPECT_EQ(row0[i].kind, want[i].second) << i;
    }
    EXPECT_EQ(row0[4].pixel, 0x64123456u);

    const auto frame = [&] {
        auto f = engine::sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 70, 50, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x) at(*f, x, y) = 0xFF000000u | static_cast<Uint32>((x * 31 + y * 17) * 40503u & 0xFFFFFFu);
        return f;
    };
    const SDL_Rect clip{5, 3, 50, 40};
    struct Case {
        SDL_Rect from;
        int x, y, flip;
        const SDL_Rect* clip;
    };
    for (const Case& c : {Case{{0, 0, kW, kH}, -11, 2, SDL_FLIP_NONE, nullptr}, Case{{7, 5, 60, 30}, 4, -3, SDL_FLIP_NONE, &clip},
                          Case{{0, 0, kW, kH}, -20, 6, SDL_FLIP_VERTICAL, &clip}, Case{{30, 0, 33, 1}, 1, 1, SDL_FLIP_NONE, nullptr},
                          Case{{0, 0, kW, kH}, 3, 2, SDL_FLIP_HORIZONTAL, nullptr}}) {
        auto plain = frame(), byRuns = frame();
        engine::blend::Copy(*plain, *source, c.from, c.x, c.y, false, c.flip, c.clip);
        engine::blend::Copy(*byRuns, *source, c.from, c.x, c.y, false, c.flip, c.clip, &runs);
        for (int y = 0; y < plain->h; ++y)
            for (int x = 0; x < plain->w; ++x)
                ASSERT_EQ(at(*byRuns, x, y), at(*plain, x, y)) << "at " << x << ", " << y << " copying from " << c.from.x;
    }
    // Runs of another picture are not used.
    auto other = frame(), plain = frame();
    const Runs wrong = Runs::Of(*plain);
    engine::blend::Copy(*other, *source, {0, 0, kW, kH}, 0, 0, false, SDL_FLIP_NONE, nullptr, &wrong);
    engine::blend::Copy(*plain, *source, {0, 0, kW, kH}, 0, 0, false, SDL_FLIP_NONE, nullptr);
    EXPECT_EQ(std::memcmp(other->pixels, plain->pixels, static_cast<std::size_t>(plain->pitch) * plain->h), 0);
}

// Hidden parts of the frame are left as they were; the rest is drawn as without them.
TEST(FrameBlend, HiddenPartsAreLeftOut) {
    const auto make = [](Uint32 seed) {
        auto f = engine::sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(f->pixels) + y * f->pitch)[x] =
                    (static_cast<Uint32>(x * 7 + y * 13) * seed & 0x00FFFFFFu) |
                    (seed % 3 == 0 ? 0xFF000000u : 0x80000000u);
        return f;
    };
    const auto at = [](const SDL_Surface& s, int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
    };
    const auto source = make(40503u), below = make(2654435761u);
    const engine::blend::AlphaRuns runs = engine::blend::AlphaRuns::Of(*source);
    const std::vector<std::vector<SDL_Rect>> cases{
        {},
        {{10, 5, 20, 10}},
        {{10, 5, 20, 10}, {25, 8, 30, 20}},  // overlapping
        {{-5, -5, 100, 100}},                // all of it
        {{70, 0, 5, 5}},                     // beside it
        {{0, 0, 60, 1}, {0, 39, 60, 1}}};
    for (const auto& hidden : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            auto plain = make(2654435761u), left = make(2654435761u);
            const auto draw = [&](SDL_Surface& into, std::span<const SDL_Rect> h) {
                using engine::blend::Copy, engine::blend::Fill, engine::blend::Rounding;
                const SDL_Rect all{0, 0, 60, 40};
                if (kind == 0) Copy(into, *source, all, -3, 2, false, SDL_FLIP_NONE, nullptr, &runs, h);
                if (kind == 1) Copy(into, *source, all, 4, -1, true, SDL_FLIP_HORIZONTAL, nullptr, nullptr, h);
                if (kind == 2) Fill(into, {5, 5, 50, 30}, {10, 200, 30, 120}, nullptr, Rounding::Picture, h);
            };
            draw(*plain, {});
            draw(*left, hidden);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x) {
                    const SDL_Point p{x, y};
                    const bool isHidden = std::any_of(hidden.begin(), hidden.end(),
                                                      [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                    ASSERT_EQ(at(*left, x, y), isHidden ? at(*below, x, y) : at(*plain, x, y))
                        << "kind " << kind << " at " << x << ", " << y << " with " << hidden.size() << " hidden";
                }
        }
    }
}

}  // namespace
