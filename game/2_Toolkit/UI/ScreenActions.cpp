/*
 * Offers button steps that reach the ads managers and the screen registry on behalf of a screen.
 * The ads managers are looked up at each call and may be absent, which is logged under the
 * caller's name. Of the ad steps only ThroughGate still does its work then, by running the
 * continuation itself.
 */
#include "2_Toolkit/UI/ScreenActions.h"

#include <string>
#include <utility>

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "engine/platform/log.h"

namespace ScreenActions {

void ButtonFeedback() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
}

void ThroughGate(std::function<void()> continuation, std::string_view placement, std::string_view caller) {
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->ShowAdUnit(std::move(continuation), placement);
        // The continuation was handed over with std::move, so it must not be used again below.
        return;
    }
    engine::Log::Error("{0}: no ads manager; going on without the gate", std::string(caller));
    // Calling an empty std::function would throw std::bad_function_call, hence the test.
    if (continuation) continuation();
}

void MarkFirstPlay(std::string_view caller) {
    if (AdsManager* ads = AdsManager::instance.Get())
        ads->SetDone();
    else
        engine::Log::Error("{0}: no ads manager to mark the first play", std::string(caller));
}

void ReloadBanner(std::string_view caller) {
    if (GoogleMobileAdsManager* mobileAds = GoogleMobileAdsManager::instance.Get())
        mobileAds->ReloadBannerAds();
    else
        engine::Log::Error("{0}: no mobile-ads manager; the banner is not reloaded", std::string(caller));
}

GameScreen* FindScreen(std::string_view key, std::string_view caller) {
    // Instance() makes a manager when the scene has none; its registry is empty, so the result is
    // null.
    GameScreen* screen = UIManager::Instance().FindScreen(key);
    if (!screen) engine::Log::Error("{0}: no screen {1} in this scene", std::string(caller), std::string(key));
    return screen;
}

}  // namespace ScreenActions
