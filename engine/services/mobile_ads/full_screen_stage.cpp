/*
 * Holds the single full-screen slot that ads share. Present claims it, pauses the application and
 * may start a timer; CloseNow, called by that timer or from outside, undoes this and then runs the
 * ad's closed callback.
 */
#include "engine/services/mobile_ads/full_screen_stage.h"

#include <cmath>
#include <utility>

#include "engine/platform/settings.h"

namespace engine {

FullScreenAdStage::FullScreenAdStage(Engine& engine) : engine_(engine), clock_(engine) {
    const Settings& settings = Settings::Current();
    SetAutoCloseSeconds(settings.GetFloat(kCloseSecondsKey, static_cast<float>(kDefaultCloseSeconds)));
    pausesApp_ = settings.GetBool(kPauseKey, true);
}

void FullScreenAdStage::SetAutoCloseSeconds(double seconds) {
    // NaN falls back to the default; negative and infinite values are kept, and Present starts no
    // timer for them.
    closeSeconds_ = std::isnan(seconds) ? kDefaultCloseSeconds : seconds;
}

bool FullScreenAdStage::Present(std::string kind, std::function<void()> closed) {
    if (showing_) return false;
    showing_ = true;
    kind_ = std::move(kind);
    closed_ = std::move(closed);
    // Remembers whether this call did the pausing, so closing does not resume an application that
    // was already paused.
    pausedByUs_ = pausesApp_ && !engine_.IsApplicationPaused();
    if (pausedByUs_) engine_.SetApplicationPaused(true);
    if (closeSeconds_ >= 0.0 && std::isfinite(closeSeconds_))
        autoClose_ = clock_.AfterRealSeconds(closeSeconds_, [this] {
            // This timer has fired, so its id is zeroed to keep CloseNow from cancelling it.
            autoClose_ = 0;
            CloseNow();
        });
    return true;
}

bool FullScreenAdStage::CloseNow() {
    if (!showing_) return false;
    if (autoClose_) clock_.Cancel(autoClose_);
    autoClose_ = 0;
    showing_ = false;
    kind_.clear();
    // Moved out before it runs, so the callback can present the next ad without its new closed_
    // being overwritten.
    std::function<void()> closed = std::move(closed_);
    closed_ = nullptr;
    // Resume first: the return-to-app handling must see the state from before the close.
    if (pausedByUs_ && engine_.IsApplicationPaused()) engine_.SetApplicationPaused(false);
    pausedByUs_ = false;
    if (closed) closed();
    return true;
}

}  // namespace engine
