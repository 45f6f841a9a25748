/*
 * Prepares a game test for code that uses remote configuration, analytics, attribution and
 * app-open ads by installing a scripted or recording service for each. Tests script or read the
 * services through the references kept here.
 */
#pragma once

#include <string>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "engine/core/process_state.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/recording_analytics.h"
#include "engine/services/analytics/recording_attribution.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"
#include "engine/services/remote_config/scripted_remote_config.h"
#include "support/GameTestFixture.h"

// GameTest with scripted remote configuration, recording analytics and attribution, the
// app-open stand-in, a test ad unit in the settings and the ad flags back at their start.
class KelvoTest : public GameTest {
protected:
    static constexpr const char* kAppOpenUnit = "ca-app-pub-3141592653589793/2384626433";

    // Runs after the members below are initialised and before the test body, so process-wide flags
    // left by an earlier test are gone.
    KelvoTest() { engine::ProcessState::ResetAll(); }

    // Parsed once, on first use, and shared by all tests of the process.
    static const engine::Settings& TestSettings() {
        static const engine::Settings settings = [] {
            auto parsed = engine::Settings::Parse(
                std::string(R"({"mobile_ads": {"app_open_unit": ")") + kAppOpenUnit + R"("}})", "test settings");
            return parsed.Value();
        }();
        return settings;
    }

    // Counts whole-text matches at Info level; a line that merely contains the text doesn't count.
    int InfoLines(std::string_view text) const {
        int n = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Info && entry.text == text) ++n;
        return n;
    }

    // Declared before the services, so the test settings are in force while they are installed and
    // until they have been released.
    engine::ScopedSettings settingsScope{TestSettings()};
    engine::ScriptedRemoteConfig& remote = engine::RemoteConfigService::Install<engine::ScriptedRemoteConfig>(engine);
    engine::RecordingAnalytics& analytics = engine::AnalyticsService::Install<engine::RecordingAnalytics>(engine);
    engine::RecordingAttribution& attribution =
        engine::AttributionService::Install<engine::RecordingAttribution>(engine);
    engine::StandInAppOpenAds& ads = engine::AppOpenAdService::Install<engine::StandInAppOpenAds>(engine);
};
