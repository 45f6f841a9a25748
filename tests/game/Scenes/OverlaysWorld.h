#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "Scenes/GameScenes.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"
#include "engine/device/vibrator.h"
#include "engine/ui/ui_test_driver.h"

namespace overlays_test {

// The ad managers and stand-ins of a running game, plus the "Gameplay" overlays built from
// their scene data and registered as the scene registers them.
struct OverlaysWorld : ads_test::World {
    explicit OverlaysWorld(const ads_test::WorldOptions& options = ads_test::WorldOptions()) : World(options) {
        engine::Vibrator::Instance().ClearRecord();
        {
            engine::Engine::BuildScope scope(engine);
            GameScenes::BuildGameplayOverlays(engine, screens);
            ui = engine.CreateGameObject("UIManager")->AddComponent<UIManager>();
            ui->_views = screens.views;
        }
        Settle();  // the registry initialises its screens on its first frame
        engine::Vibrator::Instance().ClearRecord();
        log.Clear();
    }

    template <class T>
    T& Screen() {
        T* screen = ui->GetScreen<T>();
        EXPECT_NE(screen, nullptr) << T::kClassName;
        return *screen;
    }

    // Lengths of the vibration pulses so far, in milliseconds.
    std::vector<std::int64_t> Pulses() const {
        std::vector<std::int64_t> out;
        for (const auto& p : engine::Vibrator::Instance().Pulses()) out.push_back(p.milliseconds);
        return out;
    }

    std::size_t LogCount(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& entry : log.Entries()) n += entry.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    bool Tap(std::string_view path) { return driver.Tap(path); }

    GameScenes::ScreenList screens;
    UIManager* ui = nullptr;
    engine::UiTestDriver driver{engine};
};

}  // namespace overlays_test
