#include <benchmark/benchmark.h>

#include <chrono>

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeAccelerateState.h"
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "2_Toolkit/Database/DataManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/ui/pointer_event_data.h"

namespace {

constexpr float kFrame = 1.f / 61.f;

// The game scene with the worked example's bike held at full throttle.
struct Riding {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs{prefs};
    engine::Engine e;
    engine::PointerEventData finger{0};
    BikeController* bike = nullptr;

    bool Start() {
        if (!GameBoot::Prepare(e)) return false;
        e.scenes().LoadSceneImmediate(GameScenes::kGameplay);
        DataManager::Instance().Init();
        e.RunFrames(2, kFrame);
        BikeSimulatorGameplayController::Instance().PlayBike(1);
        bike = BikeSimulatorGameplayController::Instance().CurrentBike();
        if (!bike) return false;
        bike->ChangeBikeState(BikeStateKey::Idle);
        bike->gameObject().GetComponentInChildren<BikeThrottle>()->OnPointerDown(finger);
        e.RunFrames(2, kFrame);
        return bike->CurrentState() == BikeStateKey::Accelerating;
    }
    ~Riding() { GameBoot::ResetProcessState(); }
};

// One step of the accelerating state (money, speed, top speed and sparks, fuel, vibration),
// timed alone between whole frames, so the tweens it starts (label punches, spark
// switch-offs) run out as they do in play instead of piling up.
void BM_BikeAcceleratingStep(benchmark::State& state) {
    Riding ride;
    if (!ride.Start()) return state.SkipWithError("no ride");
    auto* accelerate = ride.bike->GetComponent<BikeAccelerateState>();
    for (auto _ : state) {
        ride.bike->CurrentFuel = 30.f;  // never runs dry
        ride.e.Step(kFrame);
        const auto start = std::chrono::steady_clock::now();
        accelerate->Tick();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_BikeAcceleratingStep)->UseManualTime();

// A whole headless frame of the game scene with the bike at full throttle.
void BM_RideFrame(benchmark::State& state) {
    Riding ride;
    if (!ride.Start()) return state.SkipWithError("no ride");
    for (auto _ : state) {
        ride.bike->CurrentFuel = 30.f;
        ride.e.Step(kFrame);
    }
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
