#include "engine/presenter/desktop_presenter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/audio_manager.h"
#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/device/vibrator.h"
#include "engine/platform/app_info.h"
#include "engine/platform/log.h"
#include "engine/presenter/camera_view.h"
#include "engine/presenter/draw_primitives.h"
#include "engine/presenter/frame_pacer.h"
#include "engine/presenter/letterbox.h"
#include "engine/presenter/mesh_painter.h"
#include "engine/presenter/overlays.h"
#include "engine/presenter/palette.h"
#include "engine/presenter/particle_painter.h"
#include "engine/presenter/pointer_router.h"
#include "engine/presenter/sdl_audio_backend.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/text_cache.h"
#include "engine/presenter/texture_cache.h"
#include "engine/presenter/ui_painter.h"
#include "engine/presenter/vibration_cues.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_walk.h"

#ifndef VS_DEFAULT_FONT_DIR
#define VS_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {
namespace {

// Frames per second a window runs at when the game asks for "as fast as possible" without
// vertical sync: plenty, and it keeps an idle window from spinning a core.
constexpr int kUncappedWindowRate = 240;

// SDL's subsystems and libraries for the presenter's lifetime. SDL counts its subsystem
// starts, the font library counts its own; the picture library is only started.
class SdlSession {
public:
    bool Start(Uint32 subsystems) {
        if (SDL_InitSubSystem(subsystems) != 0) return false;
        subsystems_ = subsystems;
        if (TTF_Init() != 0) {
            Log::Error("presenter: the font library did not start: {0}", TTF_GetError());
        } else {
            ttf_ = true;
        }
        IMG_Init(IMG_INIT_PNG);
        return true;
    }
    ~SdlSession() {
        if (ttf_) TTF_Quit();
        if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
    }

private:
    Uint32 subsystems_ = 0;
    bool ttf_ = false;
};

// Which on-screen control a finger pressed while a dialog or an ad placeholder is up.
enum class ModalPress { None, Deny, Allow, AdClose };

}  // namespace

// Tells the presenters of an engine when the engine goes away (its services die with it), so
// a presenter outliving its engine stops touching it instead of reaching freed memory.
class PresenterAnchor final : public EngineService {
public:
    explicit PresenterAnchor(Engine&) {}
    ~PresenterAnchor() override {
        for (bool* alive : watchers_) *alive = false;
    }
    void Watch(bool* alive) { watchers_.push_back(alive); }
    void Forget(bool* alive) { std::erase(watchers_, alive); }

private:
    std::vector<bool*> watchers_;
};

struct DesktopPresenter::Impl {
    Engine& engine;
    PresenterOptions options;
    int width;
    int height;

    // Declaration order is teardown order reversed: textures before the renderer, the
    // renderer before its surface and window, SDL itself last.
    SdlSession session;
    sdl::WindowPtr window;
    sdl::SurfacePtr surface;  // offscreen frame
    sdl::RendererPtr renderer;
    sdl::TexturePtr target;   // the window's frame, shown scaled
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;

    PointerRouter router;
    FramePacer pacer;
    ParticlePainter particles;
    VibrationCues vibration{Vibrator::Instance()};
    AdOverlaySource adSource;
    AdOverlayState ads;
    ModalPress modalPress = ModalPress::None;
    bool modalUp = false;
    bool pausedByFocus = false;
    bool vsync = false;
    int vsyncCount = -1;  // as applied
    int drawHook = 0;
    int framesDrawn = 0;

    bool engineAlive = true;

    Impl(Engine& e, PresenterOptions o) : engine(e), options(std::move(o)), width(options.width), height(options.height) {
        engine.Service<PresenterAnchor>().Watch(&engineAlive);
    }

    ~Impl() {
        if (!engineAlive) return;
        if (drawHook != 0) engine.RemoveFrameHook(drawHook);
        engine.Service<PresenterAnchor>().Forget(&engineAlive);
    }

    bool Offscreen() const { return !window; }

    // --- set-up -------------------------------------------------------------------------

    Result<bool> OpenOffscreen() {
        if (!session.Start(SDL_INIT_EVENTS))
            return Result<bool>::Failure(std::string("SDL did not start: ") + SDL_GetError());
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) return Result<bool>::Failure(std::string("no frame surface: ") + SDL_GetError());
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) return Result<bool>::Failure(std::string("no software renderer: ") + SDL_GetError());
        return Result<bool>::Success(true);
    }

    // False (with SDL's reason in `why`) when there is no display to open a window on.
    bool OpenWindow(std::string& why) {
        if (!session.Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
            why = SDL_GetError();
            return false;
        }
        SDL_Rect usable{0, 0, 1280, 720};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1280, 720};
        int wh = options.windowHeight > 0 ? options.windowHeight : static_cast<int>(static_cast<float>(usable.h) * 0.92f);
        int ww = static_cast<int>(std::lround(static_cast<double>(wh) * width / height));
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
        // Without a real screen (SDL's offscreen or dummy video) a graphics driver brings
        // nothing but its memory: draw in software into SDL's own window buffer.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool noScreen = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
        if (noScreen || options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        else renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (renderer) target.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                     width, height));
        if (!renderer || !target) {
            why = SDL_GetError();
            target.reset();
            renderer.reset();
            window.reset();
            return false;
        }
        SDL_SetTextureScaleMode(target.get(), SDL_ScaleModeLinear);
        SDL_SetRenderTarget(renderer.get(), target.get());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.get(), &info);
        Log::Info("presenter: {0} x {1} window ({2} video, {3} renderer), drawing at {4} x {5}", ww, wh,
                  SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", info.name ? info.name : "?", width,
                  height);
        return true;
    }

    void Finish() {
        SDL_RendererInfo info{};
        const bool software = SDL_GetRendererInfo(renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        textures = std::make_unique<TextureCache>(renderer.get(), software);
        const std::filesystem::path fonts =
            options.fontDirectory.empty() ? std::filesystem::path(VS_DEFAULT_FONT_DIR) : options.fontDirectory;
        texts = std::make_unique<TextCache>(renderer.get(), fonts);
        if (!texts->HasDefaultFont())
            Log::Warning("presenter: no font in {0}; labels are not drawn (install fonts-dejavu-core)",
                         QuoteForLog(fonts.string()));
        engine.Service<ScreenService>().SetResolution(width, height);
        UpdateView();
        if (options.audio) engine.Service<AudioManager>().SetBackend(CreateDesktopAudioBackend());
        if (options.drawEachFrame) drawHook = engine.AddFrameHook(FramePhase::Draw, [this] { Render(); });
    }

    // Where the frame sits in the window, for turning pointer positions into frame pixels.
    void UpdateView() {
        if (!window) {
            router.SetView(FitInside(width, height, width, height), height);
            return;
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        router.SetView(FitInside(width, height, ww, wh), height);
    }

    // --- input --------------------------------------------------------------------------

    bool PermissionAsked() const { return !Permissions::Instance().PendingRequests().empty(); }

    // Shown over the game and taking every tap: the permission dialog, else a full-screen ad.
    bool ModalUp() const { return PermissionAsked() || ads.fullScreenAd; }

    // When a dialog comes up, fingers on the game lose their gestures (no click), as on a
    // phone when a system dialog opens.
    void SyncModal() {
        if (adSource) ads = adSource();
        const bool up = ModalUp();
        if (up && !modalUp) {
            EventSystem& events = engine.Service<EventSystem>();
            for (int id : router.HeldPointers()) events.QueuePointerCancel(id);
            modalPress = ModalPress::None;
        }
        modalUp = up;
    }

    ModalPress ModalTargetAt(Vector2 frameYUp) const {
        const float x = frameYUp.x, y = static_cast<float>(height) - frameYUp.y;
        if (PermissionAsked()) {
            const PermissionDialogLayout l = LayoutPermissionDialog(width, height);
            if (l.allow.Contains(x, y)) return ModalPress::Allow;
            if (l.deny.Contains(x, y)) return ModalPress::Deny;
            return ModalPress::None;
        }
        if (ads.fullScreenAd && ads.close && LayoutAds(width, height).close.Contains(x, y)) return ModalPress::AdClose;
        return ModalPress::None;
    }

    void ModalPointer(const PointerInput& input) {
        if (input.phase == PointerPhase::Down) {
            modalPress = ModalTargetAt(input.position);
            return;
        }
        if (input.phase == PointerPhase::Cancel) {
            modalPress = ModalPress::None;
            return;
        }
        if (input.phase != PointerPhase::Up) return;
        const ModalPress pressed = std::exchange(modalPress, ModalPress::None);
        if (pressed == ModalPress::None || ModalTargetAt(input.position) != pressed) return;
        if (pressed == ModalPress::AdClose) {
            if (ads.close) ads.close();
        } else {
            Permissions& permissions = Permissions::Instance();
            if (!permissions.PendingRequests().empty()) {
                const std::string permission = permissions.PendingRequests().front();
                permissions.Answer(permission, pressed == ModalPress::Allow);
            }
        }
        SyncModal();
    }

    void HandleWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Pause(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Pause(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: UpdateView(); break;
            default: break;
        }
    }

    // Focus pauses the application and gives it back, but only a pause it made itself: an
    // application paused by something else (a full-screen ad) stays paused when the window
    // regains focus.
    void Pause(bool paused) {
        if (paused) {
            if (engine.IsApplicationPaused()) return;
            pausedByFocus = true;
            // The event system ends every gesture on pause; the router forgets its fingers too.
            router.ReleaseAll();
            engine.SetApplicationPaused(true);
            return;
        }
        if (!std::exchange(pausedByFocus, false) || !engine.IsApplicationPaused()) return;
        engine.SetApplicationPaused(false);
    }

    void HandleEvent(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: engine.Quit(); return;
            case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
            case SDL_APP_WILLENTERBACKGROUND: Pause(true); return;
            case SDL_APP_DIDENTERFOREGROUND: Pause(false); return;
            default: break;
        }
        int ww = width, wh = height;
        if (window) SDL_GetWindowSize(window.get(), &ww, &wh);
        const std::optional<PointerInput> input = router.Translate(event, ww, wh);
        if (!input) return;
        SyncModal();
        if (modalUp) {
            ModalPointer(*input);
            return;
        }
        engine.Service<EventSystem>().QueuePointer(*input);
    }

    void PumpEvents() {
        SyncModal();
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) HandleEvent(event);
    }

    // --- drawing ------------------------------------------------------------------------

    void ApplyVsync() {
        if (!window) return;
        const int wanted = engine.time().vSyncCount;
        if (wanted == vsyncCount) return;
        vsyncCount = wanted;
        vsync = SDL_RenderSetVSync(renderer.get(), wanted > 0 ? 1 : 0) == 0 && wanted > 0;
    }

    // False when no camera draws (the frame still needs clearing).
    bool DrawCameras(SDL_Renderer* r) {
        std::vector<Camera*> cameras;
        for (Camera* c : engine.FindObjectsOfType<Camera>())
            if (c->enabled()) cameras.push_back(c);
        if (cameras.empty()) return false;
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (Camera* camera : cameras) {
            // Opaque: nothing was drawn under it, so a see-through background would show
            // whatever the previous frame left.
            SDL_Color background = UiPainter::ToSdl(camera->backgroundColor);
            background.a = 255;
            draw::FillRect(r, 0.f, 0.f, static_cast<float>(width), static_cast<float>(height), background);
            const CameraView view = CameraView::Of(*camera, width, height);
            draw::Triangles(r, MeshPainter::Triangles(engine, view));
            draw::Triangles(r, particles.ForView(view));
        }
        return true;
    }

    // An opaque picture or colour over the whole frame: nothing under it shows.
    bool CoversFrame(const UiDrawItem& item) {
        if (!item.graphic || item.graphic->kind() != GraphicKind::Image || sdl::ToByte(item.color.a) != 255) return false;
        const Image& image = static_cast<const Image&>(*item.graphic);
        if (image.preserveAspect() || (image.type() == Image::Type::Filled && image.fillAmount() < 1.f)) return false;
        if (const SpritePtr& sprite = image.sprite(); sprite && sprite->texture) {
            const TextureCache::Entry* entry = textures->Find(sprite->texture->path);
            if (entry && !entry->opaque) return false;
        }
        const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right; y up
        const bool axisAligned = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
        return axisAligned && std::min(c[0].x, c[2].x) <= 0.f && std::max(c[0].x, c[2].x) >= static_cast<float>(width) &&
               std::min(c[0].y, c[1].y) <= 0.f && std::max(c[0].y, c[1].y) >= static_cast<float>(height);
    }

    void Render() {
        SDL_Renderer* r = renderer.get();
        if (target) SDL_SetRenderTarget(r, target.get());
        particles.Collect(engine);
        const std::vector<Canvas*> canvases = SortingRootsInDrawOrder(engine);
        std::vector<std::vector<UiDrawItem>> lists(canvases.size());
        for (std::size_t i = 0; i < canvases.size(); ++i) AppendDrawList(*canvases[i], lists[i]);

        // Clearing a frame costs as much as drawing a picture over all of it: skip it when a
        // camera's background or an opaque full-frame picture paints every pixel anyway.
        const bool covered = !lists.empty() && !lists.front().empty() && CoversFrame(lists.front().front());
        if (!DrawCameras(r) && !covered) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, palette::kBackdrop.r, palette::kBackdrop.g, palette::kBackdrop.b, 255);
            SDL_RenderClear(r);
        }

        UiPainter painter(r, *textures, *texts, height);
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            for (const UiDrawItem& item : lists[i]) painter.Draw(item);
            draw::Triangles(r, particles.ForCanvas(canvases[i], height));
        }

        SyncModal();
        OverlayPainter overlays(r, *texts, width, height);
        if (ads.banner) overlays.DrawBanner(ads);
        if (ads.fullScreenAd) overlays.DrawFullScreenAd(ads, modalPress == ModalPress::AdClose);
        const float now = engine.time().unscaledTime;
        vibration.Update(Vibrator::Instance(), now);
        overlays.DrawVibrationCue(vibration.Strength(now), (engine.time().frameCount & 2) != 0);
        if (CameraDevices::Instance().AnyTorchOn()) overlays.DrawTorchIndicator();
        if (PermissionAsked()) {
            const std::string& permission = Permissions::Instance().PendingRequests().front();
            overlays.DrawPermissionDialog(PermissionQuestion(permission, AppInfo::Current().ProductName()),
                                          modalPress == ModalPress::Deny ? 1 : modalPress == ModalPress::Allow ? 2 : 0);
        }
        SDL_RenderFlush(r);
        texts->EndFrame();
        textures->EndFrame();
        ++framesDrawn;
    }

    void Present() {
        if (!window) return;
        SDL_Renderer* r = renderer.get();
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        const Letterbox box = FitInside(width, height, ow, oh);
        const SDL_FRect dst{box.offsetX, box.offsetY, box.width, box.height};
        SDL_RenderCopyF(r, target.get(), nullptr, &dst);
        SDL_RenderPresent(r);
        SDL_SetRenderTarget(r, target.get());
    }

    // The frame's pixels as ARGB words; empty when they cannot be read.
    sdl::SurfacePtr ReadFrame() {
        if (framesDrawn == 0) Render();
        sdl::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!out) return nullptr;
        if (surface) {
            SDL_RenderFlush(renderer.get());
            if (SDL_BlitSurface(surface.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
            return out;
        }
        SDL_SetRenderTarget(renderer.get(), target.get());
        if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0)
            return nullptr;
        return out;
    }
};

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
    // Twice: smooth copies of scaled pictures are made on the second frame they are drawn in.
    impl_->Render();
    impl_->Render();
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
