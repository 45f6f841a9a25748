#pragma once

// The desktop presenter's insides, shared by its source files (set-up, input, drawing).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/presenter/desktop_presenter.h"
#include "engine/presenter/frame_pacer.h"
#include "engine/presenter/particle_painter.h"
#include "engine/presenter/pointer_router.h"
#include "engine/presenter/sdl_handles.h"
#include "engine/presenter/text_cache.h"
#include "engine/presenter/texture_cache.h"
#include "engine/presenter/notification_toasts.h"
#include "engine/presenter/vibration_cues.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// SDL's subsystems and libraries for one presenter's lifetime. SDL counts its subsystem
// starts and the font library its own, so presenters may overlap.
class SdlSession {
public:
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();
    bool Start(Uint32 subsystems);

private:
    Uint32 subsystems_ = 0;
    bool ttf_ = false;
};

// Tells the presenters of an engine when the engine goes away (its services die with it), so
// a presenter outliving its engine stops touching it instead of reaching freed memory.
class PresenterAnchor final : public EngineService {
public:
    explicit PresenterAnchor(Engine&) {}
    ~PresenterAnchor() override;
    void Watch(bool* alive) { watchers_.push_back(alive); }
    void Forget(bool* alive);

private:
    std::vector<bool*> watchers_;
};

// Which on-screen control a finger pressed while a dialog or an ad placeholder is up.
enum class ModalPress { None, Deny, Allow, AdClose, ReviewDismiss, Consent, DoNotConsent, ConsentClose };

struct DesktopPresenter::Impl {
    Engine& engine;
    PresenterOptions options;
    int width;
    int height;
    bool engineAlive = true;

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
    VibrationCues vibration;
    NotificationToasts toasts;
    AdOverlaySource adSource;
    AdOverlayState ads;
    ModalPress modalPress = ModalPress::None;
    bool modalUp = false;
    bool pausedByFocus = false;
    bool vsync = false;
    int vsyncCount = -1;  // as applied
    FrameHook drawHook;
    int framesDrawn = 0;

    Impl(Engine& e, PresenterOptions o);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool Offscreen() const { return !window; }

    // Set-up (presenter_setup.cpp).
    Result<bool> OpenOffscreen();
    // False (with SDL's reason in `why`) when there is no display to open a window on.
    bool OpenWindow(std::string& why);
    void Finish();
    // Where the frame sits in the window, for turning pointer positions into frame pixels.
    void UpdateView();

    // Input (presenter_input.cpp).
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& w);
    void Pause(bool paused);
    bool PermissionAsked() const;
    bool ConsentFormUp() const;
    // Shown over the game and taking every tap, topmost first: the consent form, the
    // permission dialog, a full-screen ad, the review card.
    bool ModalUp() const { return ConsentFormUp() || PermissionAsked() || ads.fullScreenAd || ads.reviewCard; }
    void SyncModal();
    ModalPress ModalTargetAt(Vector2 frameYUp) const;
    void ModalPointer(const PointerInput& input);

    // Drawing (presenter_frame.cpp).
    void ApplyVsync();
    // False when no camera draws (the frame still needs clearing).
    bool DrawCameras(SDL_Renderer* r);
    bool CoversFrame(const UiDrawItem& item);
    SDL_Rect OpaqueCover(const UiDrawItem& item);
    struct Area {
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    };
    Area OpaqueArea(const UiDrawItem& item, bool anyType);
    void Render();
    void Present();
    // The frame's pixels as ARGB words; null when they cannot be read.
    sdl::SurfacePtr ReadFrame();
};

}  // namespace engine
