#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeAccelerateState.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeBrakeState.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeIdleState.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeStopState.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeExhaust.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeStartButton.h"
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "2_Toolkit/Database/DataManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "engine/platform/observations.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_test_driver.h"
#include "support/GameTestFixture.h"

// The real "Gameplay" scene with the shipped bikes, on a fixed clock, recording the sounds,
// pulses, screens and saves the ride gives. Bike 1 has the worked example's numbers: top
// speed 100, acceleration 10, a tank of 30 and a brake time of 1.
class RideTest : public GameTest {
protected:
    static constexpr int kExampleBike = 1;
    static constexpr float kFrame = 0.25f;

    RideTest() {
        previousSink = engine::Observations::SetSink([this](std::string_view kind, const nlohmann::ordered_json& f) {
            if (kind == "sound_started") sounds.push_back(f["clip"].get<std::string>());
            if (kind == "vibration") pulses.push_back(f["ms"].get<int>());
            if (kind == "screen_shown") shown.push_back(f["screen"].get<std::string>());
            if (kind == "pref_written" && f["key"] == DataManager::DATA_KEY) ++saves;
        });
        // Without its assets the ride cannot stand: stop the test with the reason (reported
        // by the test framework) instead of running on into a missing bike.
        if (const auto prepared = GameBoot::Prepare(engine); !prepared) {
            engine::Observations::SetSink(std::move(previousSink));  // no destructor runs after a throw
            throw std::runtime_error("the game cannot be prepared: " + prepared.Error());
        }
    }
    ~RideTest() override { engine::Observations::SetSink(std::move(previousSink)); }

    void SetUp() override {
        engine.scenes().LoadSceneImmediate(GameScenes::kGameplay);
        DataManager::Instance().Init();  // a new game: 2000 money
        Frames(2);
        Clear();
        log.Clear();
    }

    void Clear() {
        sounds.clear();
        pulses.clear();
        shown.clear();
        saves = 0;
    }

    BikeSimulatorGameplayController& Rides() { return BikeSimulatorGameplayController::Instance(); }
    BikeController& Ride(int bikeId = kExampleBike) {
        Rides().PlayBike(bikeId);
        BikeController* bike = Rides().CurrentBike();
        if (!bike) throw std::runtime_error("bike " + std::to_string(bikeId) + " did not start");
        return *bike;
    }
    // One frame of the fixed clock.
    void Step(int n = 1) { Frames(n, kFrame); }

    template <class T>
    T& Part(BikeController& bike) {
        T* part = bike.gameObject().GetComponentInChildren<T>(true);
        if (!part) throw std::runtime_error(std::string("the bike has no ").append(T::kClassName));
        return *part;
    }
    BikeThrottle& Throttle(BikeController& bike) { return Part<BikeThrottle>(bike); }
    void Click(const engine::Ref<engine::Button>& button) { button.Get()->onClick.Raise(); }
    void StartEngine(BikeController& bike) { Part<BikeStopState>(bike)._startButton.Get()->Button()->onClick.Raise(); }
    void Brake(BikeController& bike) { Click(Part<BikeIdleState>(bike)._brakeButton); }
    void StopEngine(BikeController& bike) { Click(Part<BikeIdleState>(bike)._stopButton); }

    engine::PointerEventData finger0{0};
    engine::PointerEventData finger1{1};
    std::vector<std::string> sounds;
    std::vector<int> pulses;
    std::vector<std::string> shown;
    int saves = 0;  // writes of the saved record
    engine::Observations::Sink previousSink;
};
