#include <benchmark/benchmark.h>

#include <cmath>

#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/ui/ui_test_driver.h"

namespace {

// One headless frame of a drive's game logic: the pedal held, the warning lights blinking
// and a second finger turning the wheel, in the whole "Gameplay" scene.
void BM_CarDriveFrame(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs(prefs);
    constexpr float kFrame = 1.f / 61.f;
    {
        engine::Engine e;
        if (!GameBoot::Prepare(e)) state.SkipWithError("the game could not start");
        e.scenes().LoadSceneImmediate(GameScenes::kGameplay);
        e.RunFrames(2, kFrame);
        engine::UiTestDriver input(e, kFrame);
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
    GameBoot::ResetProcessState();
}
BENCHMARK(BM_CarDriveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
