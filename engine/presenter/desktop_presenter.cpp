// The desktop presenter's public face; its insides are in presenter_impl.h and the
// presenter_*.cpp files.
#include "engine/presenter/desktop_presenter.h"

#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/log.h"
#include "engine/presenter/presenter_impl.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

// Frames per second a window runs at when the game asks for "as fast as possible" without
// vertical sync: plenty, and it keeps an idle window from spinning a core.
constexpr int kUncappedWindowRate = 240;

}  // namespace

Result<std::unique_ptr<DesktopPresenter>> DesktopPresenter::Create(Engine& engine, PresenterOptions options) {
    using R = Result<std::unique_ptr<DesktopPresenter>>;
    if (options.width < 1 || options.height < 1 || options.width > 8192 || options.height > 8192)
        return R::Failure("presenter: frame size " + std::to_string(options.width) + " x " +
                          std::to_string(options.height) + " is out of range");
    auto impl = std::make_unique<Impl>(engine, std::move(options));
    if (!impl->options.offscreen) {
        std::string why;
        if (!impl->OpenWindow(why)) {
            Log::Info("presenter: no window ({0}); drawing offscreen", why);
            // The failed attempt's subsystems are let go of before trying again.
            impl = std::make_unique<Impl>(engine, impl->options);
        }
    }
    if (!impl->window) {
        auto opened = impl->OpenOffscreen();
        if (!opened) return R::Failure("presenter: " + opened.Error());
    }
    impl->Finish();
    return R::Success(std::unique_ptr<DesktopPresenter>(new DesktopPresenter(std::move(impl))));
}

DesktopPresenter::DesktopPresenter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopPresenter::~DesktopPresenter() = default;

bool DesktopPresenter::IsOffscreen() const { return impl_->Offscreen(); }
int DesktopPresenter::Width() const { return impl_->width; }
int DesktopPresenter::Height() const { return impl_->height; }
int DesktopPresenter::FramesDrawn() const { return impl_->framesDrawn; }

void DesktopPresenter::PumpEvents() {
    if (impl_->engineAlive) impl_->PumpEvents();
}
void DesktopPresenter::RenderFrame() {
    if (impl_->engineAlive) impl_->Render();
}
void DesktopPresenter::Present() { impl_->Present(); }
void DesktopPresenter::SetAdOverlaySource(AdOverlaySource source) {
    impl_->adSource = std::move(source);
    impl_->ads = {};
}

bool DesktopPresenter::RunFrame() {
    Impl& s = *impl_;
    if (!s.engineAlive) return false;
    const float dt = s.pacer.Tick();
    s.PumpEvents();
    if (s.engine.QuitRequested()) return false;
    s.ApplyVsync();
    s.engine.Step(dt);
    if (!s.options.drawEachFrame) s.Render();
    s.Present();
    int rate = s.engine.time().targetFrameRate;
    if (rate <= 0 && s.window && !s.vsync) rate = kUncappedWindowRate;
    s.pacer.Wait(rate);
    return !s.engine.QuitRequested();
}

int DesktopPresenter::Run() {
    while (RunFrame()) {
    }
    return 0;
}

FrameImage DesktopPresenter::CaptureFrame() {
    FrameImage image;
    if (!impl_->engineAlive) return image;
    sdl::SurfacePtr frame = impl_->ReadFrame();
    if (!frame) return image;
    image.width = frame->w;
    image.height = frame->h;
    image.pixels.resize(static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(frame->h));
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < frame->w; ++x) {
            const Uint32 p = row[x];
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame->w) + static_cast<std::size_t>(x)] =
                Rgba8{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                      static_cast<std::uint8_t>(p >> 24)};
        }
    }
    return image;
}

Result<bool> DesktopPresenter::SaveScreenshot(const std::filesystem::path& file) {
    if (!impl_->engineAlive) return Result<bool>::Failure("screenshot: the engine is gone");
    // Smooth copies of scaled pictures are made once they are drawn in a few frames running.
    for (int i = 0; i < TextureCache::kSteadyFrames; ++i) impl_->Render();
    sdl::SurfacePtr frame = impl_->ReadFrame();
    if (!frame) return Result<bool>::Failure(std::string("screenshot: the frame cannot be read: ") + SDL_GetError());
    // The frame is opaque; a stray alpha byte must not make the picture see-through.
    SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
    sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(frame.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb || IMG_SavePNG(rgb.get(), file.string().c_str()) != 0)
        return Result<bool>::Failure("screenshot: " + QuoteForLog(file.string()) + " not written: " + IMG_GetError());
    return Result<bool>::Success(true);
}

Result<bool> SaveOffscreenScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height) {
    PresenterOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.audio = false;
    options.drawEachFrame = false;
    // The picture is laid out at its own size; the run goes on at the screen size it had.
    ScreenService& screen = engine.Service<ScreenService>();
    const int oldWidth = screen.width(), oldHeight = screen.height();
    auto presenter = DesktopPresenter::Create(engine, options);
    if (!presenter) return Result<bool>::Failure(presenter.Error());
    auto saved = presenter.Value()->SaveScreenshot(file);
    screen.SetResolution(oldWidth, oldHeight);
    return saved;
}

}  // namespace engine
