// The whole game headless, played by taps as a scripted run plays it: the start-up and the
// language screen, then every mode and back to the home menu (the bike shop and a ride, the
// sound board's three pages, a car drive with its siren and airbag). One iteration is one
// launch from nothing. Counter "game_s_per_wall_s": the game time played over the wall time
// it took (the goal is at least 300).
#include <benchmark/benchmark.h>

#include <string>

#include "game_run.h"

namespace {

using namespace game_run;

// A button that leads on (or back) through the interstitial gate.
void Through(GameRun& l, const char* button, const char* screen) {
    if (!l.Ok()) return;
    l.Tap(button);
    l.CloseAnyAd();  // the gate may show an interstitial now that a mode was played
    l.UntilShown(screen);
    l.Wait(1.f);
    if (!l.Ok()) l.failed += std::string(" after ") + button;
}

void PlayEveryMode(GameRun& l) {
    ToHome(l);
    // The bike: a purchase, a ride with the throttle held, back through the shop.
    l.TapTo("HomeScreen/BikeButton", "BikeSelectScreen");
    l.Tap("Content/Bike0/BuyButton");
    l.Tap("Content/Bike0/PlayButton");
    l.UntilShown("BikeSimGameplayScreen");
    l.Tap("Bike/Controls/StartButton");
    l.Press("Bike/Handlebar/Throttle");
    l.Wait(5.f);
    l.input.Release();
    Through(l, "BikeSimGameplayScreen/TopPanel/BackButton", "BikeSelectScreen");
    Through(l, "BikeSelectScreen/BackButton", "HomeScreen");
    // The sound board: a category, its list, a sound played on its page.
    l.TapTo("HomeScreen/SoundButton", "PlaySoundCategorySelectScreen");
    l.TapTo("PlaySoundCategorySelectScreen/Categories/Content/Drift/MoreButton", "PlaySoundBikeSelectView");
    l.TapTo("PlaySoundBikeSelectView/Sounds/Content/Row1/PlayButton", "PlaySoundGameplayView");
    l.Tap("PlaySoundGameplayView/PlayButton");
    l.Wait(3.f);
    Through(l, "PlaySoundGameplayView/BackButton", "PlaySoundBikeSelectView");
    Through(l, "PlaySoundBikeSelectView/BackButton", "PlaySoundCategorySelectScreen");
    Through(l, "PlaySoundCategorySelectScreen/BackButton", "HomeScreen");
    // The car: the list, the garage, then the first drive's tutorial step by step (the key,
    // the pedal held, the brake, the indicators, the siren, the airbag, the headlight), and
    // back through the list.
    // The home menu's third showing offers rate-us: three stars, and it goes.
    if (l.Shown("RateUsScreen")) {
        l.Tap("RateUsScreen/Panel/Stars/Star2");
        l.UntilHidden("RateUsScreen");
    }
    Through(l, "HomeScreen/CarButton", "CarSelectScreen");
    Through(l, "CarSelectScreen/PlayButton", "CustomCarScreen");
    Through(l, "CustomCarScreen/PlayButton", "CarSimGameplayScreen");
    l.Tap("CarSimGameplayScreen/Key");
    l.Press("CarSimGameplayScreen/Accelerator");
    l.Wait(3.f);
    l.input.Release();
    for (const char* button : {"BrakeButton", "LeftSwitch", "RightSwitch", "WarningButton"})
        l.Tap((std::string("CarSimGameplayScreen/") + button).c_str());
    l.TapTo("CarSimGameplayScreen/PoliceButton", "PoliceHornSoundScreen");
    l.Tap("PoliceHornSoundScreen/CloseButton");
    l.Tap("CarSimGameplayScreen/AirbagButton");
    l.Wait(3.f);
    l.Tap("AirBagScreen/CloseButton");
    l.Tap("CarSimGameplayScreen/LightButton");
    Through(l, "CarSimGameplayScreen/BackButton", "CarSelectScreen");
    Through(l, "CarSelectScreen/BackButton", "HomeScreen");
}

void BM_HeadlessWholeGame(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        GameRun l;
        l.Start();
        PlayEveryMode(l);
        if (!l.Ok()) {
            state.SkipWithError(l.failed.c_str());
            return;
        }
        gameSeconds += l.e.time().time;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
