#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "0_Game/Scripts/GameManager/InitController.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "Scenes/GameBoot.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"
#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/platform/observations.h"
#include "engine/ui/ui_test_driver.h"

// The real game on a headless engine with every outside service stood in, recording what it
// shows and plays with the frame it happened in.
struct StartupWorld {
    struct Seen {
        std::string kind;
        nlohmann::ordered_json fields;
        int frame;
        float time;
    };

    StartupWorld() {
        engine::Permissions::Instance().Reset();
        for (const auto& d : engine::CameraDevices::Instance().Devices()) d->SetTorch(false);
        GameBoot::ResetProcessState();
        engine::AnalyticsService::Install<engine::RecordingAnalytics>(engine);
        engine::AttributionService::Install<engine::RecordingAttribution>(engine);
        engine::MediationService::Install<engine::LocalMediation>(engine);
        engine::MobileAdsService::Install<engine::StandInMobileAds>(engine);
        appOpen = &engine::AppOpenAdService::Install<engine::StandInAppOpenAds>(engine);
        appOpen->SetDefaultScript(engine::AppOpenAdScript::NoFill());
        previousSink = engine::Observations::SetSink([this](std::string_view kind, const nlohmann::ordered_json& f) {
            seen.push_back({std::string(kind), f, engine.time().frameCount, static_cast<float>(engine.time().time)});
        });
        // Without its assets the world cannot stand: stop the test with the reason (the test
        // framework reports the exception) instead of running on into missing screens.
        if (const auto prepared = GameBoot::Prepare(engine); !prepared) {
            engine::Observations::SetSink(std::move(previousSink));  // no destructor runs after a throw
            throw std::runtime_error("the game cannot be prepared: " + prepared.Error());
        }
    }
    ~StartupWorld() { engine::Observations::SetSink(std::move(previousSink)); }

    void Boot() { GameBoot::Start(engine); }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Runs frames until the scene is active (at most `seconds` of game time).
    bool RunUntilScene(const std::string& scene, float seconds = 30.f) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (engine.scenes().ActiveScene().name == scene) return true;
            Frames(1);
        }
        return engine.scenes().ActiveScene().name == scene;
    }
    std::vector<Seen> All(const std::string& kind, const char* field = nullptr, const char* value = nullptr) const {
        std::vector<Seen> out;
        for (const auto& s : seen)
            if (s.kind == kind && (!field || (s.fields.contains(field) && s.fields[field] == value))) out.push_back(s);
        return out;
    }

    static constexpr float kFrame = 1.f / 61.f;

    engine::MemoryPreferences prefs;
    engine::ScopedPreferences prefsScope{prefs};
    engine::ScopedLogCapture log;
    engine::Settings settings = ads_test::TestSettings();
    engine::ScopedSettings settingsScope{settings};
    engine::Engine engine;
    engine::UiTestDriver input{engine, kFrame};
    engine::StandInAppOpenAds* appOpen = nullptr;
    std::vector<Seen> seen;
    engine::Observations::Sink previousSink;
};
