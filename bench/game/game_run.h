#pragma once

// A launch of the real game, headless on fresh preferences, played by taps as a player gets
// around it, for the benchmarks that time a screen or the whole game. A step that cannot be
// done marks the run failed (the benchmark reports it) and the steps after it do nothing.

#include <functional>
#include <string>

#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "engine/assets/assets_root.h"
#include "engine/core/engine.h"
#include "engine/device/permissions.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/network.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/ui/ui_test_driver.h"

namespace game_run {

inline constexpr float kFrame = 1.f / 61.f;

struct GameRun {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs{prefs};
    engine::ScopedNetworkReachability online{engine::NetworkReachability::ReachableViaLocalAreaNetwork};
    // The shipped settings (ad units, stand-ins); none: the defaults.
    engine::Settings settings = engine::Settings::LoadFile(engine::DefaultAssetsRoot() / "settings.json").Value();
    engine::ScopedSettings useSettings{settings};
    engine::Engine e;
    engine::UiTestDriver input{e, kFrame};
    std::string failed;

    GameRun() = default;
    ~GameRun() {
        GameBoot::ResetProcessState();
        engine::Permissions::Instance().DismissPending();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The game's preparation and its start-up scene.
    void Start() {
        if (Ok() && !GameBoot::Prepare(e)) Fail("the game could not start");
        if (Ok()) GameBoot::Start(e);
    }
    bool Ok() const { return failed.empty(); }
    void Fail(const std::string& why) {
        if (failed.empty()) failed = why;
    }
    bool Shown(const char* key) {
        for (const GameScreen* screen : e.FindObjectsOfType<GameScreen>())
            if (screen->_isShowing && screen->Key() == key) return true;
        return false;
    }
    void Until(const std::function<bool()>& condition, const std::string& what, float seconds = 30.f) {
        if (!Ok()) return;
        for (float t = 0.f; !condition(); t += kFrame) {
            if (t > seconds) return Fail(what + " did not come");
            input.Step(1);
        }
    }
    void UntilShown(const char* key) {
        Until([this, key] { return Shown(key); }, key);
    }
    void UntilHidden(const char* key) {
        Until([this, key] { return !Shown(key); }, std::string(key) + " hidden");
    }
    void Wait(float seconds) {
        if (Ok()) input.Step(static_cast<int>(seconds / kFrame));
    }
    void Tap(const char* path) {
        if (Ok() && !input.Tap(path)) Fail(std::string("nothing to tap at ") + path);
    }
    void Press(const char* path) {
        if (Ok() && !input.Press(path)) Fail(std::string("nothing to press at ") + path);
    }
    // A tap that opens a screen, and a second for it to settle.
    void TapTo(const char* path, const char* screen) {
        Tap(path);
        UntilShown(screen);
        Wait(1.f);
    }
    // The interstitial some transitions bring, closed as the player would.
    void CloseAnyAd() {
        input.Step(2);
        engine::FullScreenAdStage::Of(e).CloseNow();
        input.Step(1);
    }
    void ShowScreen(const char* key) {
        const UIManager* ui = e.FindObjectOfType<UIManager>();
        GameScreen* screen = ui ? ui->FindScreen(key) : nullptr;
        if (!screen) return Fail(std::string("no screen ") + key);
        screen->Show();
    }
};

// The ways to the screens, from the start of a launch.
inline void ToLanguage(GameRun& l) {
    l.Until([&l] { return engine::FullScreenAdStage::Of(l.e).IsShowing(); }, "the app-open ad");
    engine::FullScreenAdStage::Of(l.e).CloseNow();
    engine::Permissions::Instance().Answer("android.permission.CAMERA", true);
    l.UntilShown("LanguageSelectView");
    l.Wait(1.f);
}
inline void ToIntro(GameRun& l) {
    ToLanguage(l);
    l.TapTo("LanguageSelectView/NextButton", "IntroView");
}
inline void ToHome(GameRun& l) {
    ToIntro(l);
    l.Tap("IntroView/StartButton");
    l.UntilHidden("IntroView");
    l.Wait(1.f);
}
inline void ToShop(GameRun& l) {
    ToHome(l);
    l.TapTo("HomeScreen/BikeButton", "BikeSelectScreen");
}
// Riding the first bike, the throttle held (the needle sweeps, money counts up).
inline void ToRide(GameRun& l) {
    ToShop(l);
    l.Tap("Content/Bike0/BuyButton");
    l.Tap("Content/Bike0/PlayButton");
    l.UntilShown("BikeSimGameplayScreen");
    l.Tap("Bike/Controls/StartButton");
    l.Press("Bike/Handlebar/Throttle");
    l.Wait(2.f);
}
inline void ToSoundCategories(GameRun& l) {
    ToHome(l);
    l.TapTo("HomeScreen/SoundButton", "PlaySoundCategorySelectScreen");
}
inline void ToSoundList(GameRun& l) {
    ToSoundCategories(l);
    l.TapTo("PlaySoundCategorySelectScreen/Categories/Content/Drift/MoreButton", "PlaySoundBikeSelectView");
}
inline void ToCarList(GameRun& l) {
    ToHome(l);
    l.TapTo("HomeScreen/CarButton", "CarSelectScreen");
}
// The garage turning the list's first car.
inline void ToGarage(GameRun& l) {
    ToCarList(l);
    l.Tap("CarSelectScreen/PlayButton");
    l.CloseAnyAd();
    l.UntilShown("CustomCarScreen");
    l.Wait(2.f);
}
// A car's dashboard with the engine on and the pedal held (both needles and the fuel bar move).
inline void ToDashboard(GameRun& l) {
    ToGarage(l);
    l.Tap("CustomCarScreen/PlayButton");
    l.CloseAnyAd();
    l.UntilShown("CarSimGameplayScreen");
    l.Wait(0.1f);
    l.Tap("CarSimGameplayScreen/Key");
    l.Press("CarSimGameplayScreen/Accelerator");
    l.Wait(2.f);
}

}  // namespace game_run
