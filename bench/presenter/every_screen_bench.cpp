// Every screen of the game drawn in software at 1080 x 1920, as the window draws it. Each
// case is a launch played to its screen by taps, as a player gets there; each iteration then
// runs one frame of game logic (not timed: needles, counters and animations move on) and
// draws one frame (timed). Counters: "frame_ms", the mean drawing time, and "budget_ms",
// what a frame of that screen may take.
#include "every_screen_bench.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "0_Game/Scripts/Views/MessageView.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "engine/assets/assets_root.h"
#include "engine/core/engine.h"
#include "engine/device/permissions.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/network.h"
#include "engine/platform/settings.h"
#include "engine/presenter/desktop_presenter.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/ui/ui_test_driver.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 61.f;

// One launch of the game on fresh preferences with an offscreen presenter, played by taps.
// A step that cannot be done marks the launch failed (the benchmark reports it).
struct Launch {
    ScopedLogCapture quiet;
    MemoryPreferences prefs;
    ScopedPreferences usePrefs{prefs};
    ScopedNetworkReachability online{NetworkReachability::ReachableViaLocalAreaNetwork};
    Settings settings = Settings::LoadFile(DefaultAssetsRoot() / "settings.json").Value();  // none: defaults
    ScopedSettings useSettings{settings};
    Engine e;
    std::unique_ptr<DesktopPresenter> presenter;
    UiTestDriver input{e, kFrame};
    std::string failed;

    Launch() {
        PresenterOptions o;
        o.offscreen = true;
        o.audio = false;
        o.drawEachFrame = false;
        if (auto made = DesktopPresenter::Create(e, o)) presenter = std::move(made).Value();
        else failed = "no presenter";
        if (failed.empty() && !GameBoot::Prepare(e)) failed = "the game could not start";
        if (failed.empty()) GameBoot::Start(e);
    }
    ~Launch() {
        presenter.reset();
        GameBoot::ResetProcessState();
        Permissions::Instance().DismissPending();
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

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
    // The interstitial some transitions bring, closed as the player would.
    void CloseAnyAd() {
        input.Step(2);
        FullScreenAdStage::Of(e).CloseNow();
        input.Step(1);
    }
    // A tap that opens a screen, and a second for it to settle.
    void TapTo(const char* path, const char* screen) {
        Tap(path);
        UntilShown(screen);
        Wait(1.f);
    }
    void ShowScreen(const char* key) {
        const UIManager* ui = e.FindObjectOfType<UIManager>();
        GameScreen* screen = ui ? ui->FindScreen(key) : nullptr;
        if (!screen) return Fail(std::string("no screen ") + key);
        screen->Show();
    }
};

using Route = std::function<void(Launch&)>;

void ToLanguage(Launch& l) {
    l.Until([&l] { return FullScreenAdStage::Of(l.e).IsShowing(); }, "the app-open ad");
    FullScreenAdStage::Of(l.e).CloseNow();
    Permissions::Instance().Answer("android.permission.CAMERA", true);
    l.UntilShown("LanguageSelectView");
    l.Wait(1.f);
}
void ToIntro(Launch& l) {
    ToLanguage(l);
    l.TapTo("LanguageSelectView/NextButton", "IntroView");
}
void ToHome(Launch& l) {
    ToIntro(l);
    l.Tap("IntroView/StartButton");
    l.UntilHidden("IntroView");
    l.Wait(1.f);
}
void ToShop(Launch& l) {
    ToHome(l);
    l.TapTo("HomeScreen/BikeButton", "BikeSelectScreen");
}
// Riding the first bike, the throttle held (the needle sweeps, money counts up).
void ToRide(Launch& l) {
    ToShop(l);
    l.Tap("Content/Bike0/BuyButton");
    l.Tap("Content/Bike0/PlayButton");
    l.UntilShown("BikeSimGameplayScreen");
    l.Tap("Bike/Controls/StartButton");
    l.Press("Bike/Handlebar/Throttle");
    l.Wait(2.f);
}
void ToSoundCategories(Launch& l) {
    ToHome(l);
    l.TapTo("HomeScreen/SoundButton", "PlaySoundCategorySelectScreen");
}
void ToSoundList(Launch& l) {
    ToSoundCategories(l);
    l.TapTo("PlaySoundCategorySelectScreen/Categories/Content/Drift/MoreButton", "PlaySoundBikeSelectView");
}
// A car's dashboard with the engine on and the pedal held (both needles and the fuel bar move).
void ToDashboard(Launch& l) {
    ToHome(l);
    if (l.Ok() && !CarSimGameplayScreen::StartDrive(CarType::Camaro)) l.Fail("no drive");
    l.Wait(0.1f);
    l.Tap("CarSimGameplayScreen/Key");
    l.Press("CarSimGameplayScreen/Accelerator");
    l.Wait(2.f);
}

struct ScreenCase {
    const char* name;
    Route route;
    double budgetMs = 4.0;
    // How long the screen lives on by itself: the loading screen moves on after its bar.
    float liveSeconds = 1e9f;
};

const std::vector<ScreenCase>& Cases() {
    static const std::vector<ScreenCase> cases = {
        {"Loading", [](Launch& l) { l.UntilShown("InitView"); l.Wait(1.f); }, 4.0, 4.f},
        {"LanguageSelect", ToLanguage},
        {"Intro", ToIntro},
        {"Home", ToHome},
        {"Settings", [](Launch& l) { ToHome(l); l.Tap("HomeScreen/SettingsButton"); l.Wait(1.f); }},
        {"Message",
         [](Launch& l) {
             ToHome(l);
             const UIManager* ui = l.e.FindObjectOfType<UIManager>();
             if (auto* message = ui ? dynamic_cast<MessageView*>(ui->FindScreen("MessageView")) : nullptr)
                 message->Show("Not enough money");
             else l.Fail("no message view");
             l.Wait(1.f);
         }},
        // The first refuel popup brings the rate-us popup over it.
        {"RefuelAndRateUs", [](Launch& l) { ToHome(l); l.ShowScreen("RefuelScreen"); l.Wait(1.f); }},
        {"NoInternet",
         [](Launch& l) {
             ToHome(l);
             Network::SetReachability(NetworkReachability::NotReachable);
             l.UntilShown("NoInternetView");
             l.Wait(1.f);
         }},
        {"BikeShop", ToShop},
        {"Ride", ToRide},
        {"RideBackgrounds",
         [](Launch& l) { ToRide(l); l.Tap("BikeSimGameplayScreen/TopPanel/BackgroundButton"); l.Wait(1.f); }},
        {"SpecSheet",
         [](Launch& l) {
             ToRide(l);
             l.Tap("BikeSimGameplayScreen/TopPanel/InfoButton");
             l.CloseAnyAd();  // the first ride allows interstitials
             l.UntilShown("BikeInfoView");
             l.Wait(1.f);
         }},
        {"SoundCategories", ToSoundCategories},
        {"SoundList", ToSoundList},
        {"SoundPlayer",
         [](Launch& l) {
             ToSoundList(l);
             l.Tap("PlaySoundBikeSelectView/Sounds/Content/Row1/PlayButton");
             l.UntilShown("PlaySoundGameplayView");
             l.Tap("PlaySoundGameplayView/PlayButton");
             l.Wait(1.f);
         }},
        {"CarDashboard", ToDashboard},
        {"CarPoliceOverlay",
         [](Launch& l) {
             ToDashboard(l);
             l.TapTo("CarSimGameplayScreen/PoliceButton", "PoliceHornSoundScreen");
         }},
        {"CarAirbag", [](Launch& l) { ToDashboard(l); l.Tap("CarSimGameplayScreen/AirbagButton"); l.Wait(3.f); }},
    };
    return cases;
}

void DrawScreen(benchmark::State& state, const ScreenCase& screen) {
    Launch l;
    screen.route(l);
    if (!l.Ok()) {
        state.SkipWithError(l.failed.c_str());
        return;
    }
    // Pictures, labels and prepared copies are made in the first frames, before timing.
    for (int i = 0; i < 4; ++i) l.presenter->RenderFrame();
    float lived = 0.f;
    double drawn = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (lived < screen.liveSeconds) {
            l.e.Step(kFrame);
            lived += kFrame;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        l.presenter->RenderFrame();
        drawn += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_ms"] = drawn / static_cast<double>(state.iterations());
    state.counters["budget_ms"] = screen.budgetMs;
}

const bool kRegistered = [] {
    for (const ScreenCase& screen : Cases())
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { DrawScreen(state, screen); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int WriteEveryScreen(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (const ScreenCase& screen : Cases()) {
        Launch l;
        screen.route(l);
        const std::filesystem::path file = folder / (std::string(screen.name) + ".png");
        if (!l.Ok()) {
            std::fprintf(stderr, "%s: %s\n", screen.name, l.failed.c_str());
            ++failures;
            continue;
        }
        // Settled first, as the benchmark draws it.
        for (int i = 0; i < 4; ++i) l.presenter->RenderFrame();
        if (auto saved = l.presenter->SaveScreenshot(file); !saved) {
            std::fprintf(stderr, "%s: %s\n", screen.name, saved.Error().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
