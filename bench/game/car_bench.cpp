#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/ui/ui_test_driver.h"

namespace {

constexpr float kFrame = 1.f / 61.f;

// The whole "Gameplay" scene, headless, on fresh preferences, past its first frames.
struct GameplayScene {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs{prefs};
    engine::Engine e;
    bool ok = false;

    GameplayScene() {
        ok = static_cast<bool>(GameBoot::Prepare(e));
        if (!ok) return;
        e.scenes().LoadSceneImmediate(GameScenes::kGameplay);
        e.RunFrames(2, kFrame);
    }
    ~GameplayScene() { GameBoot::ResetProcessState(); }
};

// One headless frame of a drive's game logic: the pedal held, the warning lights blinking
// and a second finger turning the wheel, in the whole "Gameplay" scene.
void BM_CarDriveFrame(benchmark::State& state) {
    GameplayScene scene;
    if (!scene.ok) state.SkipWithError("the game could not start");
    engine::UiTestDriver input(scene.e, kFrame);
    if (!CarSimGameplayScreen::StartDrive(CarType::Camaro)) state.SkipWithError("no drive");
    input.Step(2);
    auto* car = UIManager::Instance().GetScreen<CarSimGameplayScreen>()->_carController.Get();
    input.Tap("CarSimGameplayScreen/Key");
    input.Tap("CarSimGameplayScreen/WarningButton");
    input.Press("CarSimGameplayScreen/Accelerator", 0);
    const engine::Vector2 centre = input.ScreenCenterOf("CarSimGameplayScreen/Steering").value_or(engine::Vector2{});
    input.PressAt(centre + engine::Vector2{250.f, 0.f}, 1);
    float t = 0.f;
    for (auto _ : state) {
        t += kFrame;
        // Moves the finger and runs the frame that handles it.
        input.MoveTo(centre + engine::Vector2{250.f * std::cos(t), 250.f * std::sin(t)}, 1);
        if (car->CurrentFuel < 10.f) car->CurrentFuel = 100.f;  // no refuel popup in the way
    }
}
BENCHMARK(BM_CarDriveFrame)->Unit(benchmark::kMicrosecond);

// One headless frame on the car list while its picture drives: a new car is selected as soon
// as the last one has settled, so every frame moves it.
void BM_CarListSelectionFrame(benchmark::State& state) {
    GameplayScene scene;
    auto* list = scene.ok ? UIManager::Instance().GetScreen<CarSelectScreen>() : nullptr;
    if (!list || list->_carItems.size() < 2) {
        state.SkipWithError("no car list");
        return;
    }
    list->Show();
    std::size_t next = 1;
    for (auto _ : state) {
        if (!list->_isPlayingAnim) {
            list->SelectCar(list->_carItems[next].Get());
            next = (next + 1) % list->_carItems.size();
        }
        scene.e.RunFrames(1, kFrame);
    }
}
BENCHMARK(BM_CarListSelectionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
