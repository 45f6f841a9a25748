#pragma once

// Shared helpers of the presenter tests: an offscreen presenter over a fresh engine, pixel
// checks, test pictures and SDL input events.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/presenter/desktop_presenter.h"
#include "engine/presenter/palette.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine::presenter_test {

inline Rgba8 FromSdl(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

// Channels within `tolerance` of each other (alpha ignored: frames are opaque).
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline ::testing::AssertionResult PixelIs(const FrameImage& f, int x, int y, Rgba8 want, int tolerance = 6) {
    const Rgba8 got = f.At(x, y);
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                         << "," << int(got.b) << ", wanted " << int(want.r) << "," << int(want.g)
                                         << "," << int(want.b);
}

inline const Rgba8 kBackdrop = FromSdl(palette::kBackdrop);

// Pixels of a rectangle (top-left origin) for which `test` holds.
inline int CountPixels(const FrameImage& f, int x0, int y0, int x1, int y1, const std::function<bool(Rgba8)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(f.At(x, y))) ++n;
    return n;
}

// A canvas point relative to the screen centre, as a frame pixel from the top-left corner
// (the default screen and canvas are 1080 x 1920 at scale 1).
struct Pixel {
    int x, y;
};
inline Pixel ToPixel(Vector2 at) {
    return {static_cast<int>(std::lround(540.f + at.x)), static_cast<int>(std::lround(960.f - at.y))};
}

// A folder of its own for the files a test writes, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("vs_presenter_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "x"));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes a PNG whose pixel (x, y) (top-left origin) is colour(x, y).
inline void WritePng(const std::filesystem::path& file, int w, int h, const std::function<Rgba8(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const Rgba8 c = colour(x, y);
            row[x] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline TexturePtr MakeTexture(const std::filesystem::path& file, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = file.stem().string();
    t->path = file.string();
    t->width = w;
    t->height = h;
    return t;
}

inline SpritePtr WholeSprite(const TexturePtr& texture) {
    auto s = std::make_shared<Sprite>();
    s->name = texture->name;
    s->texture = texture;
    s->rect = {0.f, 0.f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return s;
}

// Reads a PNG back (as the tests look at screenshots).
inline FrameImage ReadPng(const std::filesystem::path& file) {
    FrameImage image;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return image;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return image;
    image.width = s->w;
    image.height = s->h;
    image.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            image.pixels[static_cast<std::size_t>(y * s->w + x)] = {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
        }
    }
    SDL_FreeSurface(s);
    return image;
}

// A silent offscreen presenter on `engine` that draws only when asked, so the game's frames
// stay quick.
inline std::unique_ptr<DesktopPresenter> DrawOnRequest(Engine& engine) {
    PresenterOptions o;
    o.offscreen = true;
    o.audio = false;
    o.drawEachFrame = false;
    auto made = DesktopPresenter::Create(engine, o);
    EXPECT_TRUE(made) << made.Error();
    return made ? std::move(made).Value() : nullptr;
}

// An engine with an offscreen presenter at the reference size; frames step by 1/60 s.
struct Offscreen {
    Engine e;
    std::unique_ptr<DesktopPresenter> presenter;

    // `window`: a window (on SDL's offscreen video driver) drawn through SDL's renderer instead
    // of the plain frame surface.
    explicit Offscreen(bool audio = false, bool window = false) {
        PresenterOptions o;
        o.offscreen = !window;
        o.audio = audio;
        auto made = DesktopPresenter::Create(e, o);
        EXPECT_TRUE(made) << made.Error();
        presenter = std::move(made).Value();
    }
    // One engine frame (which draws), then the pixels.
    FrameImage Frame() {
        e.Step(1.f / 60.f);
        return presenter->CaptureFrame();
    }
    // Reads pending SDL events into the engine, then steps a frame so they are handled.
    void Pump() {
        presenter->PumpEvents();
        e.Step(1.f / 60.f);
    }
};

// SDL input as the window would deliver it, at frame pixels (top-left origin).
inline void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = button;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.which = which;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

inline void PushMouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.which = which;
    ev.motion.x = x;
    ev.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// Touch positions are fractions of the window (the offscreen frame: 1080 x 1920).
inline void PushFinger(Uint32 type, SDL_FingerID finger, int x, int y, SDL_TouchID touch = 1) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = touch;
    ev.tfinger.fingerId = finger;
    ev.tfinger.x = static_cast<float>(x) / 1080.f;
    ev.tfinger.y = static_cast<float>(y) / 1920.f;
    ev.tfinger.pressure = 1.f;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

inline void PushWindowEvent(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// A game world (one with `engine` and `Frames(n)`) drawn offscreen on request, with the mouse
// as the window delivers it. Points are in screen coordinates (from the bottom-left).
template <class World>
struct DrawnWorld {
    World world;
    std::unique_ptr<DesktopPresenter> presenter = DrawOnRequest(world.engine);

    static Pixel FromScreen(Vector2 s) {
        return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(1920.f - s.y))};
    }
    FrameImage Draw(const std::string& name) {
        presenter->RenderFrame();
        // VS_SHOTS=DIR keeps the pictures for a look.
        if (const char* dir = std::getenv("VS_SHOTS")) (void)presenter->SaveScreenshot(std::string(dir) + "/" + name + ".png");
        return presenter->CaptureFrame();
    }
    void Mouse(bool down, Vector2 at) {
        const Pixel p = FromScreen(at);
        PushMouseButton(down, p.x, p.y);
        presenter->PumpEvents();
        world.Frames(1);
    }
    void MouseTo(Vector2 at) {
        const Pixel p = FromScreen(at);
        PushMouseMotion(p.x, p.y);
        presenter->PumpEvents();
        world.Frames(1);
    }
};

}  // namespace engine::presenter_test
