// The desktop presenter's set-up: SDL, the window or the offscreen surface, the caches.
#include <algorithm>
#include <cmath>
#include <string_view>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/audio_manager.h"
#include "engine/device/vibrator.h"
#include "engine/platform/log.h"
#include "engine/presenter/graphics_device.h"
#include "engine/presenter/letterbox.h"
#include "engine/presenter/presenter_impl.h"
#include "engine/presenter/sdl_audio_backend.h"
#include "engine/ui/screen.h"

#ifndef VS_DEFAULT_FONT_DIR
#define VS_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {
// Only a failure of SDL itself stops the start: without the font library the session still counts
// as started. The mask is stored after SDL has accepted it, so the destructor gives back just what
// was taken.
bool SdlSession::Start(Uint32 subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) return false;
    subsystems_ = subsystems;
    if (TTF_Init() != 0) {
        Log::Error("presenter: the font library did not start: {0}", TTF_GetError());
    } else {
        ttf_ = true;
    }
    // The picture library needs no matching stop: its loaders stay usable for other users.
    IMG_Init(IMG_INIT_PNG);
    return true;
}

// A session that never started holds a zero mask and no font flag, so nothing is stopped here. The
// font library goes before the SDL subsystems, the reverse of Start.
SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

// Writes through the stored pointers, so each watched flag must still exist at this point or have
// been withdrawn with Forget.
PresenterAnchor::~PresenterAnchor() {
    for (bool* alive : watchers_) *alive = false;
}

void PresenterAnchor::Forget(bool* alive) { std::erase(watchers_, alive); }

// The anchor keeps the address of engineAlive, so this object must stay where it is for as long as
// it is watched.
DesktopPresenter::Impl::Impl(Engine& e, PresenterOptions o)
    : engine(e), options(std::move(o)), width(options.width), height(options.height), vibration(Vibrator::Instance()) {
    engine.Service<PresenterAnchor>().Watch(&engineAlive);
}

DesktopPresenter::Impl::~Impl() {
    // Once the anchor has cleared the flag, the engine reference must not be used, not even to ask
    // for a service.
    if (!engineAlive) return;
    // The hook's callback captures this object, so it is dropped before the members Render works
    // with are destroyed.
    drawHook.Reset();
    engine.Service<PresenterAnchor>().Forget(&engineAlive);
}

// Needs no video subsystem: the software renderer draws straight into the surface's memory. The
// surface therefore has to outlive the renderer.
Result<bool> DesktopPresenter::Impl::OpenOffscreen() {
    if (!session.Start(SDL_INIT_EVENTS)) return Result<bool>::Failure(std::string("SDL did not start: ") + SDL_GetError());
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return Result<bool>::Failure(std::string("no frame surface: ") + SDL_GetError());
    // The frame is read back by plain copies.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return Result<bool>::Failure(std::string("no software renderer: ") + SDL_GetError());
    return Result<bool>::Success(true);
}

bool DesktopPresenter::Impl::OpenWindow(std::string& why) {
    if (!session.Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
        why = SDL_GetError();
        return false;
    }
    SDL_Rect usable{0, 0, 1280, 720};
    // The query may fail or report an empty area; both fall back to 1280 x 720, so the sizes below
    // start from positive numbers.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1280, 720};
    // Without a height asked for, the window takes 92% of the usable height, and its width follows
    // the frame's shape. With 1080 usable rows and a 1080 x 1920 frame, wh is 993 and ww is
    // 558.56, rounded to 559.
    int wh = options.windowHeight > 0 ? options.windowHeight : static_cast<int>(static_cast<float>(usable.h) * 0.92f);
    int ww = static_cast<int>(std::lround(static_cast<double>(wh) * width / height));
    // Only a height chosen here is fitted to the screen's width; one given in the options is kept
    // even if the window gets wider than the screen. For a 2:1 frame on 1280 x 720, wh 662 gives
    // ww 1324, so the window becomes 1280 x 640.
    if (options.windowHeight <= 0 && ww > usable.w) {
        ww = usable.w;
        wh = static_cast<int>(std::lround(static_cast<double>(ww) * height / width));
    }
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(ww, 1), std::max(wh, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        why = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window.get(), 90, 160);
    // Without a real screen (SDL's offscreen or dummy video) or a graphics device behind it, a
    // graphics driver brings nothing but its memory: draw in software into a frame of our own,
    // shown through SDL's window buffer.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noScreen = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    // The device is probed last, and only when neither the video driver nor the options have
    // already settled on software.
    const bool software = noScreen || options.softwareRenderer || !GraphicsDeviceDraws(window.get());
    if (!software) {
        // Accelerated drawing needs both the renderer and a frame-sized target texture. If the
        // texture cannot be made, the renderer is dropped again so that the software branch below
        // takes over.
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (renderer)
            target.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (target) {
            SDL_SetTextureScaleMode(target.get(), SDL_ScaleModeLinear);
            // From here on drawing lands in the frame texture, not in the window, until the render
            // target is changed.
            SDL_SetRenderTarget(renderer.get(), target.get());
        } else {
            renderer.reset();
        }
    }
    if (!renderer) {
        // SDL reads this hint when it builds the window's framebuffer, so it has to be set before
        // the first SDL_GetWindowSurface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The frame in the window buffer's own format where it is one the frame can be (the
        // frame is opaque: an unused alpha byte is alike), so showing it is a plain stretch.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        // With no window surface, or one in another format, the frame stays ARGB8888.
        if (SDL_Surface* shown = SDL_GetWindowSurface(window.get());
            shown && (shown->format->format == SDL_PIXELFORMAT_RGB888 || shown->format->format == SDL_PIXELFORMAT_ARGB8888))
            format = shown->format->format;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
        if (surface) {
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
            renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        }
    }
    if (!renderer) {
        // The message is copied before the handles are released, since SDL calls made while
        // freeing them could replace it.
        why = SDL_GetError();
        target.reset();
        surface.reset();
        window.reset();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    Log::Info("presenter: {0} x {1} window ({2} video, {3} renderer), drawing at {4} x {5}", ww, wh,
              driver ? driver : "?", info.name ? info.name : "?", width, height);
    return true;
}

// Runs after OpenOffscreen or OpenWindow has succeeded, as both caches are built on the renderer.
// The texture cache comes first because the text cache asks it whether labels must keep their
// pixels.
void DesktopPresenter::Impl::Finish() {
    SDL_RendererInfo info{};
    // Asks the renderer itself, which covers the offscreen frame and the window's software
    // fallback alike.
    const bool software = SDL_GetRendererInfo(renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Software drawing goes into a frame of our own, which the cache's copies are drawn into
    // directly.
    textures = std::make_unique<TextureCache>(renderer.get(), software && surface ? surface.get() : nullptr);
    const std::filesystem::path fonts =
        options.fontDirectory.empty() ? std::filesystem::path(VS_DEFAULT_FONT_DIR) : options.fontDirectory;
    texts = std::make_unique<TextCache>(renderer.get(), fonts, textures->MakesCopies());
    if (!texts->HasDefaultFont())
        Log::Warning("presenter: no font in {0}; labels are not drawn (install fonts-dejavu-core)",
                     QuoteForLog(fonts.string()));
    engine.Service<ScreenService>().SetResolution(width, height);
    UpdateView();
    if (options.audio) engine.Service<AudioManager>().SetBackend(CreateDesktopAudioBackend());
    // The hook is held in drawHook so that the destructor can end the calls into this object.
    if (options.drawEachFrame) drawHook = engine.AddFrameHook(FramePhase::Draw, [this] { Render(); });
}

// Offscreen, the frame is fitted into its own size, so the view is one to one. With a window,
// SDL_GetWindowSize answers in window units, the ones SDL's mouse events use; on a high-density
// screen these can differ from pixels.
void DesktopPresenter::Impl::UpdateView() {
    if (!window) {
        router.SetView(FitInside(width, height, width, height), height);
        return;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    router.SetView(FitInside(width, height, ww, wh), height);
}

}  // namespace engine
