/*
 * Drives the car through named states and sets up everything a drive needs around them. SetUp
 * fills the state table once; StartSimulator then resets the numbers, starts the parts, enters
 * Stop, places the wheel and listens to the refuel popup, and ExitSimulator undoes the state, the
 * parts and the listener. During a drive Update ticks the current state, and ChangeState is the
 * way from one state to the next.
 */
#include "0_Game/Scripts/Gameplay/Car/CarController.h"

#include "0_Game/Scripts/Configs/CarType.h"
#include "0_Game/Scripts/Gameplay/Car/CarSimulatorTutorialController.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "engine/platform/log.h"

void CarController::SetUp() {
    // Both Start and StartSimulator come here, in whichever order they happen; the flag keeps
    // states and parts from being initialised twice.
    if (_setUp) return;
    _setUp = true;
    for (const auto& entry : _statesList) {
        CarState* state = entry.Get();
        if (!state) {
            engine::Log::Error("CarController: a listed state is missing");
            continue;
        }
        state->Init(this);
        // emplace does not overwrite, so for a repeated name the earlier entry stays reachable
        // through ChangeState.
        if (!_statesDic.emplace(state->StateName(), entry).second)
            engine::Log::Error("CarController: the state {0} is listed twice; the first one is kept",
                               CarStateNameText(state->StateName()));
    }
    for (const auto& entry : _parts)
        if (CarPart* part = entry.Get()) part->Init(this);
}

void CarController::Update() {
    if (CarState* state = _currentState.Get()) state->Tick();
}

bool CarController::IsOn() const {
    const CarState* state = _currentState.Get();
    // No current state counts as on, so between drives this returns true; use IsSimulating to ask
    // whether a drive is running.
    if (!state) return true;
    auto it = _statesDic.find(CarStateName::Stop);
    return it == _statesDic.end() || it->second.Get() != state;
}

void CarController::SetStatsToDefault() {
    CurrentSpeed = 0.f;
    if (const CarStatsConfig* stats = _statsConfig.get()) {
        AccelerateRate = stats->BaseAccelerateRate;
        MaxSpeed = stats->BaseMaxSpeed;
        CurrentFuel = stats->BaseFuelCapacity;
        FuelConsumption = stats->BaseFuelConsumption;
    } else {
        engine::Log::Error("CarController: no car stats; the car cannot move");
        // Zeros replace whatever an earlier drive left, so old values cannot carry over into a
        // drive without stats.
        AccelerateRate = MaxSpeed = CurrentFuel = FuelConsumption = 0.f;
    }
}

void CarController::SetupParts() {
    for (const auto& entry : _parts)
        if (CarPart* part = entry.Get()) part->OnStartSimulator();
}

void CarController::StartSimulator(const CarConfig& config) {
    SetUp();
    // A drive started over a running one ends that one first, so nothing listens twice.
    if (_simulating) ExitSimulator();
    _simulating = true;
    // The order matters from here: SpawnSteering reads Config, and the numbers and parts are ready
    // before the Stop state's Enter runs.
    Config = config;
    SetStatsToDefault();
    SetupParts();
    ChangeState(CarStateName::Stop);
    SpawnSteering();
    if (RefuelScreen* popup = FindRefuelScreen()) {
        popup->RefuseButtonClicked.AddListener(this, &CarController::Refuel);
        // Kept so that ExitSimulator removes the listener from the same popup it was added to,
        // without another look-up.
        _refuelScreen = popup;
    }
    if (CarSimulatorTutorialController* tutorial = _tutorial.Get()) tutorial->StartTutorial();
}

void CarController::ChangeState(CarStateName carStateName) {
    // The old state exits before the new one is looked up, so a missing name ends with no state at
    // all. Asking for the state already running exits and enters it again.
    if (CarState* current = _currentState.Get()) current->Exit();
    auto it = _statesDic.find(carStateName);
    CarState* next = it == _statesDic.end() ? nullptr : it->second.Get();
    if (!next) {
        engine::Log::Error("CarController: no {0} state; the engine stands still", CarStateNameText(carStateName));
        _currentState = nullptr;
        return;
    }
    // Set before Enter, so a state change made inside Enter exits the right state.
    _currentState = next;
    next->Enter();
}

void CarController::ExitSimulator() {
    // Makes a second call harmless: the state's Exit and the parts' OnStopSimulator run once per
    // drive.
    if (!_simulating) return;
    _simulating = false;
    if (CarState* current = _currentState.Get()) current->Exit();
    _currentState = nullptr;
    for (const auto& entry : _parts)
        if (CarPart* part = entry.Get()) part->OnStopSimulator();
    if (RefuelScreen* popup = _refuelScreen.Get()) popup->RefuseButtonClicked.RemoveListener(this, &CarController::Refuel);
    _refuelScreen = nullptr;
}

void CarController::SpawnSteering() {
    engine::RectTransform* container = _steeringContainer.Get();
    if (!container) {
        engine::Log::Error("CarController: no steering container");
        return;
    }
    engine::GameObject& holder = container->gameObject();
    // Copied first: destroying a child takes it out of the list.
    const std::vector<engine::GameObject*> children = holder.Children();
    for (engine::GameObject* child : children) engine::Destroy(child);
    // Cleared before the prefab check, so a car without a wheel reports null and not the previous
    // car's wheel.
    _steering = nullptr;
    if (!Config.goSteering) {
        engine::Log::Error("CarController: the car {0} has no steering wheel", CarTypeName(Config.id));
        return;
    }
    _steering = engine::Engine::Current().Instantiate(*Config.goSteering, &holder);
}

RefuelScreen* CarController::FindRefuelScreen() {
    RefuelScreen* popup = UIManager::Instance().GetScreen<RefuelScreen>();
    if (!popup) engine::Log::Error("CarController: no refuel popup is registered");
    return popup;
}

void CarController::ShowRefuelPopup() {
    if (RefuelScreen* popup = FindRefuelScreen()) popup->Show();
}

// Sets the tank to full and does not add to it: with a capacity of 100, 30 left becomes 100.
// Without stats it becomes 0, as in SetStatsToDefault.
void CarController::Refuel() { CurrentFuel = _statsConfig ? _statsConfig->BaseFuelCapacity : 0.f; }
