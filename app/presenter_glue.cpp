#include "presenter_glue.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "game_session.h"

#ifdef VS_HAVE_PRESENTER
#include "engine/audio/audio_manager.h"
#include "engine/audio/observing_audio_backend.h"
#include "engine/platform/log.h"
#include "engine/platform/process_launch.h"
#include "engine/platform/url_opener.h"
#include "engine/presenter/desktop_presenter.h"
#include "engine/presenter/sdl_audio_backend.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/mobile_ads_service.h"
#include "engine/services/review/stand_in_review.h"
#endif

namespace presenter_glue {

#ifdef VS_HAVE_PRESENTER

namespace {

engine::StandInReview* StandInReview(engine::Engine& e) {
    return dynamic_cast<engine::StandInReview*>(&engine::ReviewService::Of(e));
}

// The ad and review stand-ins as the presenter draws them.
engine::AdOverlaySource AdOverlay(engine::Engine& e) {
    return [&e] {
        engine::AdOverlayState state;
        auto& stage = engine::FullScreenAdStage::Of(e);
        state.fullScreenAd = stage.IsShowing();
        if (state.fullScreenAd) {
            state.fullScreenLabel = "Ad: " + stage.ShowingKind();
            state.close = [&e] { engine::FullScreenAdStage::Of(e).CloseNow(); };
        }
        state.banner = engine::MobileAdsService::Of(e).ShownBanner().has_value();
        if (auto* review = StandInReview(e); review && review->IsCardShowing()) {
            state.reviewCard = true;
            state.dismissReview = [&e] {
                if (auto* current = StandInReview(e)) current->DismissCard();
            };
        }
        return state;
    };
}

// One offscreen surface per session engine, for screenshots of headless runs.
std::map<GameSession*, std::unique_ptr<engine::DesktopPresenter>>& Offscreen() {
    static std::map<GameSession*, std::unique_ptr<engine::DesktopPresenter>> surfaces;
    return surfaces;
}

// The window of one launch: sounds through the mixer (still observed), the ad and review
// stand-ins drawn, addresses opened by the system's opener. 0, else the exit code (with `error`).
int OpenWindow(GameSession& session, std::unique_ptr<engine::DesktopPresenter>& window, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "there is no display to open a window on; run it headless: vehicle-sim --headless (see --help)";
        return 2;
    }
    engine::PresenterOptions options;
    options.audio = false;  // set below, so sounds are still reported as observations
    auto made = engine::DesktopPresenter::Create(session.engine(), options);
    if (!made) {
        error = made.Error();
        return 1;
    }
    session.engine().Service<engine::AudioManager>().SetBackend(
        std::make_shared<engine::ObservingAudioBackend>(engine::CreateDesktopAudioBackend()));
    window = std::move(made).Value();
    if (window->IsOffscreen()) {
        window.reset();
        error = "there is no display to open a window on; run it headless: vehicle-sim --headless (see --help)";
        return 2;
    }
    window->SetAdOverlaySource(AdOverlay(session.engine()));
    // In the window the review card stays until the player leaves it.
    if (auto* review = StandInReview(session.engine())) review->SetCardSeconds(-1.0);
    // On the desktop an opened address goes to the system's opener, never through a shell.
    engine::UrlOpener::Current().SetHandler(engine::MakeLaunchHandler("xdg-open"));
    return 0;
}

// The windows of sessions that a script runs in a window.
std::map<GameSession*, std::unique_ptr<engine::DesktopPresenter>>& Windows() {
    static std::map<GameSession*, std::unique_ptr<engine::DesktopPresenter>> windows;
    return windows;
}

}  // namespace

bool Available() { return true; }

int RunWindow(GameSession& session, std::string& error) {
    std::unique_ptr<engine::DesktopPresenter> window;
    if (const int code = OpenWindow(session, window, error); code != 0) return code;
    return window->Run();
}

int ShowInWindow(GameSession& session, std::string& error) {
    if (const int code = OpenWindow(session, Windows()[&session], error); code != 0) return code;
    session.SetAfterFrame([&session] {
        auto& window = Windows()[&session];
        if (!window) {
            // A restarted launch: its own window, as the app opens again.
            std::string why;
            if (OpenWindow(session, window, why) != 0) {
                engine::Log::Error("window: {0}", why);
                session.engine().Quit();
                return;
            }
        }
        window->PumpEvents();
        window->Present();
    });
    return 0;
}

bool Screenshot(GameSession& session, const std::string& file, std::string& error) {
    auto& slot = Offscreen()[&session];
    if (!slot) {
        engine::PresenterOptions options;
        options.offscreen = true;
        options.audio = false;
        options.drawEachFrame = false;
        auto made = engine::DesktopPresenter::Create(session.engine(), options);
        if (!made) {
            error = made.Error();
            return false;
        }
        slot = std::move(made).Value();
        slot->SetAdOverlaySource(AdOverlay(session.engine()));
    }
    auto saved = slot->SaveScreenshot(file);
    if (!saved) error = saved.Error();
    return static_cast<bool>(saved);
}

void Release(GameSession& session) {
    Offscreen().erase(&session);
    Windows().erase(&session);
}

#else

bool Available() { return false; }
int RunWindow(GameSession&, std::string& error) {
    error = "this build has no desktop window (the SDL2 packages were missing when it was built)";
    return 2;
}
int ShowInWindow(GameSession& session, std::string& error) { return RunWindow(session, error); }
bool Screenshot(GameSession&, const std::string&, std::string& error) {
    error = "this build cannot draw (the SDL2 packages were missing when it was built)";
    return false;
}
void Release(GameSession&) {}

#endif

}  // namespace presenter_glue
