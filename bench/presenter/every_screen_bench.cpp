// Every screen of the game drawn in software at 1080 x 1920, as the window draws it. Each
// case is a launch played to its screen by taps, as a player gets there; each iteration then
// runs one frame of game logic (not timed: needles, counters and animations move on) and
// draws one frame (timed). Counters: "frame_ms", the mean drawing time, and "budget_ms",
// what a frame of that screen may take.
#include "every_screen_bench.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "../game/game_run.h"
#include "0_Game/Scripts/Views/MessageView.h"
#include "engine/presenter/desktop_presenter.h"

using namespace engine;
using namespace game_run;

namespace {

// A launch drawn by an offscreen presenter (made before the game lays its screens out).
struct Launch : GameRun {
    std::unique_ptr<DesktopPresenter> presenter;

    Launch() {
        PresenterOptions o;
        o.offscreen = true;
        o.audio = false;
        o.drawEachFrame = false;
        if (auto made = DesktopPresenter::Create(e, o)) presenter = std::move(made).Value();
        else Fail("no presenter");
        Start();
    }
    ~Launch() { presenter.reset(); }
};

using Route = std::function<void(GameRun&)>;

struct ScreenCase {
    const char* name;
    Route route;
    double budgetMs = 4.0;
    // How long the screen lives on by itself: the loading screen moves on after its bar.
    float liveSeconds = 1e9f;
};

const std::vector<ScreenCase>& Cases() {
    static const std::vector<ScreenCase> cases = {
        {"Loading", [](GameRun& l) { l.UntilShown("InitView"); l.Wait(1.f); }, 4.0, 4.f},
        {"LanguageSelect", ToLanguage},
        {"Intro", ToIntro},
        {"Home", ToHome},
        {"Settings", [](GameRun& l) { ToHome(l); l.Tap("HomeScreen/SettingsButton"); l.Wait(1.f); }},
        {"Message",
         [](GameRun& l) {
             ToHome(l);
             const UIManager* ui = l.e.FindObjectOfType<UIManager>();
             if (auto* message = ui ? dynamic_cast<MessageView*>(ui->FindScreen("MessageView")) : nullptr)
                 message->Show("Not enough money");
             else l.Fail("no message view");
             l.Wait(1.f);
         }},
        // The first refuel popup brings the rate-us popup over it.
        {"RefuelAndRateUs", [](GameRun& l) { ToHome(l); l.ShowScreen("RefuelScreen"); l.Wait(1.f); }},
        {"NoInternet",
         [](GameRun& l) {
             ToHome(l);
             Network::SetReachability(NetworkReachability::NotReachable);
             l.UntilShown("NoInternetView");
             l.Wait(1.f);
         }},
        {"BikeShop", ToShop},
        {"Ride", ToRide},
        {"RideBackgrounds",
         [](GameRun& l) { ToRide(l); l.Tap("BikeSimGameplayScreen/TopPanel/BackgroundButton"); l.Wait(1.f); }},
        {"SpecSheet",
         [](GameRun& l) {
             ToRide(l);
             l.Tap("BikeSimGameplayScreen/TopPanel/InfoButton");
             l.CloseAnyAd();  // the first ride allows interstitials
             l.UntilShown("BikeInfoView");
             l.Wait(1.f);
         }},
        {"SoundCategories", ToSoundCategories},
        {"SoundList", ToSoundList},
        {"SoundPlayer",
         [](GameRun& l) {
             ToSoundList(l);
             l.Tap("PlaySoundBikeSelectView/Sounds/Content/Row1/PlayButton");
             l.UntilShown("PlaySoundGameplayView");
             l.Tap("PlaySoundGameplayView/PlayButton");
             l.Wait(1.f);
         }},
        {"CarDashboard", ToDashboard},
        {"CarPoliceOverlay",
         [](GameRun& l) {
             ToDashboard(l);
             l.TapTo("CarSimGameplayScreen/PoliceButton", "PoliceHornSoundScreen");
         }},
        {"CarAirbag", [](GameRun& l) { ToDashboard(l); l.Tap("CarSimGameplayScreen/AirbagButton"); l.Wait(3.f); }},
        {"CarList", ToCarList},
        {"Garage", ToGarage, 5.0},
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
