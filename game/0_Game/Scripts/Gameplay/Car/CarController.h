#pragma once

#include <map>
#include <memory>
#include <vector>

#include "0_Game/Scripts/Configs/CarConfig.h"
#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarState.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

class CarSimulatorTutorialController;
class RefuelScreen;

// The car being driven: its speed and fuel, and the four-state engine machine (Stop, Idle,
// Accelerate, Brake) that the key, pedal, brake and stop buttons drive. It starts and stops
// the dashboard's parts and places the car's steering wheel.
//
// Between drives nothing is stepped: a drive left with the pedal held does not go on
// burning fuel behind other screens.
class CarController : public engine::Component {
    VS_CLASS(CarController)

public:
    float CurrentSpeed = 0.f;
    float AccelerateRate = 0.f;
    float MaxSpeed = 0.f;
    float CurrentFuel = 0.f;
    float FuelConsumption = 0.f;
    CarConfig Config;

    std::shared_ptr<const CarStatsConfig> _statsConfig;
    std::vector<engine::Ref<CarState>> _statesList;
    engine::Ref<engine::RectTransform> _steeringContainer;
    std::vector<engine::Ref<CarPart>> _parts;
    engine::Ref<CarSimulatorTutorialController> _tutorial;

    void StartSimulator(const CarConfig& config);
    void ExitSimulator();
    void ChangeState(CarStateName carStateName);

    // False exactly in the Stop state (true while no state is set).
    bool IsOn() const;
    bool IsSimulating() const { return _simulating; }
    // The running state, or null.
    CarState* CurrentState() const { return _currentState.Get(); }
    // The wheel placed for this drive, or null.
    engine::GameObject* Steering() const { return _steering.Get(); }

    // Called by the accelerating state when the tank runs dry.
    void ShowRefuelPopup();

protected:
    void Start() override { SetUp(); }
    void Update() override;

private:
    // Registers the states and initialises the parts, once (on demand when a drive starts
    // before the first frame).
    void SetUp();
    void SetStatsToDefault();
    void SetupParts();
    void SpawnSteering();
    void Refuel();
    static RefuelScreen* FindRefuelScreen();

    std::map<CarStateName, engine::Ref<CarState>> _statesDic;
    engine::Ref<CarState> _currentState;
    engine::Ref<engine::GameObject> _steering;
    engine::Ref<RefuelScreen> _refuelScreen;  // the popup listened to during this drive
    bool _setUp = false;
    bool _simulating = false;
};
