// The bike shop: building its list, showing it, a tap on it, and the whole first route a
// player takes by taps (start-up to a ride and back), headless.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Views/BikeSelection/BikeSelectScreen.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/device/permissions.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_test_driver.h"

namespace {

constexpr float kFrame = 1.f / 61.f;

// A headless game on fresh preferences, stepped like a phone at 61 frames a second.
struct Game {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs{prefs};
    engine::Engine e;
    engine::UiTestDriver driver{e, kFrame};
    bool ok = true;

    Game() {
        ok = static_cast<bool>(GameBoot::Prepare(e));
        if (ok) GameBoot::Start(e);
    }
    ~Game() { GameBoot::ResetProcessState(); }

    // Steps until `done` holds (false after `seconds` of game time).
    bool Until(const std::function<bool()>& done, float seconds = 30.f) {
        const float end = e.time().time + seconds;
        while (!done()) {
            if (e.time().time > end) return false;
            driver.Step();
            engine::Permissions& permissions = engine::Permissions::Instance();
            if (!permissions.PendingRequests().empty())
                permissions.Answer(permissions.PendingRequests().front(), true);
            engine::FullScreenAdStage::Of(e).CloseNow();  // the player closes every ad
        }
        return true;
    }
    // Runs the game for `seconds` of game time.
    bool Wait(float seconds) {
        Until([] { return false; }, seconds);
        return true;
    }
    bool InScene(const char* name) {
        return Until([&] { return e.scenes().ActiveScene().name == name && driver.Find("UIManager"); });
    }
    template <class T>
    T* Screen() {
        const UIManager* ui = e.FindObjectOfType<UIManager>();
        return ui ? ui->GetScreen<T>() : nullptr;
    }
    bool Showing(const char* key) {
        const UIManager* ui = e.FindObjectOfType<UIManager>();
        const GameScreen* screen = ui ? ui->FindScreen(key) : nullptr;
        return screen && screen->_isShowing;
    }
    bool Tap(const char* path) { return driver.Tap(path); }
    // From nothing to the game scene's home menu, by taps.
    bool ToHome() {
        return ok && InScene("LanguageSelect") && Until([&] { return driver.IsTappable("LanguageSelectView/NextButton"); }) &&
               Tap("LanguageSelectView/NextButton") && InScene("Gameplay") && Until([&] { return Showing("HomeScreen"); });
    }
    // On to the shop: past the intro, the home menu's bike button.
    bool ToShop() {
        return ToHome() && Tap("IntroView/StartButton") && Tap("HomeScreen/BikeButton") &&
               Until([&] { return Showing("BikeSelectScreen"); });
    }
};

// The shipped catalogue's bikes repeated to `count` rows (ids 0 to count - 1).
std::shared_ptr<const BikeConfigCollection> Bikes(engine::Engine& e, int count) {
    const auto* ui = e.FindObjectOfType<ConfigManager>();
    const auto shipped = ui ? ui->GetConfig<BikeConfigCollection>() : nullptr;
    auto bikes = std::make_shared<BikeConfigCollection>();
    for (int i = 0; shipped && !shipped->Configs.empty() && i < count; ++i) {
        BikeConfig bike = shipped->Configs[static_cast<std::size_t>(i) % shipped->Configs.size()];
        bike.Id = i;
        bikes->Configs.push_back(bike);
    }
    return bikes;
}

// Building the rows of a 30-bike shop (and their first layout) as the scene start does.
void BM_BikeShopBuild30(benchmark::State& state) {
    Game game;
    if (!game.ToHome()) return state.SkipWithError("the game did not reach the home menu");
    ConfigManager* configs = game.e.FindObjectOfType<ConfigManager>();
    configs->_configs.insert(configs->_configs.begin(), Bikes(game.e, 30));
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* copy = nullptr;
        {
            engine::Engine::BuildScope scope(game.e);
            GameScenes::ScreenList list;
            GameScenes::BuildGameplayBikeShop(game.e, list);
            copy = &list.views.front()->gameObject();
        }
        auto* shop = copy->GetComponent<BikeSelectScreen>();
        state.ResumeTiming();
        shop->Init();
        engine::LayoutGroup::ForceRebuild(*copy);
        state.PauseTiming();
        if (shop->_itemList.size() != 30) state.SkipWithError("not 30 rows");
        game.e.Destroy(copy);
        game.driver.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BikeShopBuild30)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The shop shown again (hidden in between): banner reload, list to the top, rows re-read.
void BM_BikeShopShow(benchmark::State& state) {
    Game game;
    if (!game.ToShop()) return state.SkipWithError("the shop did not show");
    BikeSelectScreen* shop = game.Screen<BikeSelectScreen>();
    for (auto _ : state) {
        shop->Hide();
        shop->Show();
    }
}
BENCHMARK(BM_BikeShopShow)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A tap's hit test on a row's buy button with the whole game scene built.
void BM_BikeShopTapHitTest(benchmark::State& state) {
    Game game;
    if (!game.ToShop()) return state.SkipWithError("the shop did not show");
    const auto at = game.driver.ScreenCenterOf("Content/Bike1/BuyButton");
    engine::EventSystem& events = game.e.Service<engine::EventSystem>();
    if (!at || events.Raycast(*at).gameObject != game.driver.Find("Content/Bike1/BuyButton"))
        return state.SkipWithError("the buy button is not hit");
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(*at));
}
BENCHMARK(BM_BikeShopTapHitTest)->Repetitions(9)->ReportAggregatesOnly(true);

// One headless frame of the game scene on the home menu, the shop built and hidden (its
// list is laid out every frame).
void BM_GameplayFrameOnHomeMenu(benchmark::State& state) {
    Game game;
    if (!game.ToHome() || !game.Tap("IntroView/StartButton")) return state.SkipWithError("no home menu");
    for (auto _ : state) game.e.Step(kFrame);
}
BENCHMARK(BM_GameplayFrameOnHomeMenu)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The first route by taps: start-up, language, intro, home, shop, buy, ride with the
// throttle held 3 s, back (with the first interstitial), shop, home. The counter is game
// time over wall time.
void BM_HeadlessRouteByTaps(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        Game game;
        const bool done =
            game.ToShop() && game.Tap("Content/Bike0/BuyButton") &&
            game.Tap("Content/Bike0/PlayButton") && game.Until([&] { return game.Showing("BikeSimGameplayScreen"); }) &&
            game.Tap("Controls/StartButton") && game.Wait(1.f) && game.driver.Press("Handlebar/Throttle") &&
            game.Wait(3.f);
        game.driver.Release();
        if (!done || !game.Tap("TopPanel/BackButton") || !game.Until([&] { return game.Showing("BikeSelectScreen"); }) ||
            !game.Tap("BikeSelectScreen/BackButton") || !game.Until([&] { return game.Showing("HomeScreen"); }))
            return state.SkipWithError("the route stopped");
        gameSeconds += game.e.time().time;
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRouteByTaps)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
