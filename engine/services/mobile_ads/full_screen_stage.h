#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/services/stand_in_clock.h"

namespace engine {

// The one full-screen ad the ad stand-ins have on screen at a time. Putting one up pauses
// the application, as a full-screen ad covering the game does on a phone; taking it down
// resumes the application first and only then reports the close, so return-to-app handlers
// always run before any ad's closed handling. Headless an ad closes by itself after a set
// real time; the desktop front end draws a placeholder and closes it when the player asks.
class FullScreenAdStage final : public EngineService {
public:
    static constexpr std::string_view kCloseSecondsKey = "mobile_ads.full_screen_close_seconds";
    static constexpr std::string_view kPauseKey = "mobile_ads.pause_app_while_shown";
    static constexpr double kDefaultCloseSeconds = 2.0;

    explicit FullScreenAdStage(Engine& engine);

    static FullScreenAdStage& Of(Engine& engine) { return engine.Service<FullScreenAdStage>(); }
    static FullScreenAdStage& Current() { return Of(Engine::Current()); }

    // Puts an ad of `kind` ("app_open", "interstitial", ...) on screen. `closed` runs when it
    // leaves the screen. False (and nothing changes) when another ad is on screen.
    bool Present(std::string kind, std::function<void()> closed);
    bool IsShowing() const { return showing_; }
    // Empty when nothing is on screen.
    const std::string& ShowingKind() const { return kind_; }
    // Takes the ad on screen down now. False when there is none.
    bool CloseNow();

    // Real seconds after which a presented ad closes by itself; negative: never by itself.
    void SetAutoCloseSeconds(double seconds);
    double AutoCloseSeconds() const { return closeSeconds_; }
    void SetPausesApp(bool pauses) { pausesApp_ = pauses; }

private:
    Engine& engine_;
    StandInClock clock_;
    double closeSeconds_ = kDefaultCloseSeconds;
    bool pausesApp_ = true;
    bool showing_ = false;
    bool pausedByUs_ = false;
    int autoClose_ = 0;
    std::string kind_;
    std::function<void()> closed_;
};

}  // namespace engine
