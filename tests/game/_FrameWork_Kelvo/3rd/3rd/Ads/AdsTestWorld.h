#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/AnalyticsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/recording_analytics.h"
#include "engine/services/analytics/recording_attribution.h"
#include "engine/services/mediation/local_mediation.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"

namespace ads_test {

inline constexpr const char* kSettingsJson = R"({
  "mediation": {
    "sdk_key": "testkey-0123456789-abcdefghij-ABCDEFGHIJ_0123456789_abcdefghij_ABCDEFGHIJ_0123456789ab",
    "interstitial_unit": "0123456789abcdef",
    "rewarded_unit": "fedcba9876543210"
  },
  "mobile_ads": {
    "app_open_unit": "ca-app-pub-1234567890123456/1111111111",
    "banner_unit": "ca-app-pub-1234567890123456/2222222222",
    "interstitial_unit": "ca-app-pub-1234567890123456/3333333333",
    "full_screen_close_seconds": -1
  }
})";
// These two repeat the mediation interstitial unit and the banner unit of the JSON above, so each
// pair must be changed together.
inline constexpr const char* kMediationUnit = "0123456789abcdef";
inline constexpr const char* kBannerUnit = "ca-app-pub-1234567890123456/2222222222";

inline engine::Settings TestSettings() {
    engine::Result<engine::Settings> parsed = engine::Settings::Parse(kSettingsJson, "ads test settings");
    EXPECT_TRUE(parsed.IsOk());
    return std::move(parsed).Value();
}

// Declared ahead because the arrange function in WorldOptions takes a World.
struct World;

// How a World is set up; `arrange` runs after the stand-ins exist and before the managers do.
struct WorldOptions {
    bool adsDebug = false;
    bool mobileAdsDebug = false;
    // Seconds; the constructor copies this into ads_interval_android on the remote config
    // component.
    int adsInterval = 25;
    std::function<void(World&)> arrange;

    // Each setter returns the object itself, so options can be chained on a temporary, as in
    // WorldOptions().AdsDebug().Arrange(fn).
    WorldOptions& AdsDebug() {
        adsDebug = true;
        return *this;
    }
    WorldOptions& MobileAdsDebug() {
        mobileAdsDebug = true;
        return *this;
    }
    WorldOptions& Interval(int seconds) {
        adsInterval = seconds;
        return *this;
    }
    // Holds one function: a second call replaces the first instead of adding to it.
    WorldOptions& Arrange(std::function<void(World&)> fn) {
        arrange = std::move(fn);
        return *this;
    }
};

// One headless game with every ad service stand-in installed and the ad managers made as a
// scene would make them.
struct World {
    explicit World(const WorldOptions& options = WorldOptions()) {
        // Static fields such as AppOpenAdManager::ResumeFromAds outlive a World, so without this a
        // test would inherit what the previous one left.
        engine::ProcessState::ResetAll();  // as a fresh launch has them
        analytics = &engine::AnalyticsService::Install<engine::RecordingAnalytics>(engine);
        attribution = &engine::AttributionService::Install<engine::RecordingAttribution>(engine);
        mediation = &engine::MediationService::Install<engine::LocalMediation>(engine);
        mobileAds = &engine::MobileAdsService::Install<engine::StandInMobileAds>(engine);
        appOpen = &engine::AppOpenAdService::Install<engine::StandInAppOpenAds>(engine);
        // App-open ads do not fill unless a test sets another script, which keeps them from
        // covering the screen in tests about other ads.
        appOpen->SetDefaultScript(engine::AppOpenAdScript::NoFill());
        if (options.arrange) options.arrange(*this);
        // Made ahead of the ad managers, so the interval is already set when they come up.
        remote = Make<RemoteConfigControl>([&](RemoteConfigControl& r) { r.ads_interval_android = options.adsInterval; });
        engine.DontDestroyOnLoad(&remote->gameObject());  // it sits on the kept start-up object
        analyticsManager = Make<AnalyticsManager>();
        appOpenManager = Make<AppOpenAdManager>();
        mobile = Make<GoogleMobileAdsManager>([&](GoogleMobileAdsManager& m) { m.isDebug = options.mobileAdsDebug; });
        ads = Make<AdsManager>([&](AdsManager& a) { a.isDebug = options.adsDebug; });
    }

    // A component on its own object; `setup` plays the scene data, set before Awake.
    template <class T>
    T* Make(std::function<void(T&)> setup = {}) {
        // The scope stays open over creation and setup, so the fields that setup writes are in
        // place before Awake runs.
        engine::Engine::BuildScope scope(engine);
        T* made = engine.CreateGameObject(std::string(T::kClassName))->template AddComponent<T>();
        if (setup) setup(*made);
        return made;
    }

    // dt is the length of one frame in seconds: at the default, 30 frames are half a second.
    void Frames(int n, float dt = 1.f / 60.f) { engine.RunFrames(n, dt); }
    // Lets the services start and the first loads answer.
    void Settle() { Frames(30); }
    // Without this key the gate shows no ad and runs the continuation inside the call, so tests
    // that want an ad call it first.
    void MarkFirstPlay() { prefs.SetInt("done_ads", 1); }

    // Matches the full name and counts only what the recorder still holds, so events from before a
    // Clear are left out.
    int EventCount(std::string_view name) const {
        int n = 0;
        for (const auto& e : analytics->Events()) n += e.name == name ? 1 : 0;
        return n;
    }

    // The order of these members matters: they are destroyed in reverse, so the engine goes down
    // while the preferences, log and settings scopes are still in place.
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences prefsScope{prefs};
    engine::ScopedLogCapture log;
    engine::Settings settings = TestSettings();
    engine::ScopedSettings settingsScope{settings};
    engine::Engine engine;

    // Plain pointers filled by the constructor and not deleted here; they are for use only while
    // the engine above lives.
    engine::RecordingAnalytics* analytics = nullptr;
    engine::RecordingAttribution* attribution = nullptr;
    engine::LocalMediation* mediation = nullptr;
    engine::StandInMobileAds* mobileAds = nullptr;
    engine::StandInAppOpenAds* appOpen = nullptr;
    RemoteConfigControl* remote = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    AppOpenAdManager* appOpenManager = nullptr;
    GoogleMobileAdsManager* mobile = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace ads_test
