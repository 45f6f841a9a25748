/*
 * Drives the car while the pedal is down. Enter starts the sound and effect and hooks up the
 * controls, Exit undoes this, and Tick updates speed, fuel and effect in that order. Letting go of
 * the pedal leads to Idle, the brake to Brake and the stop button to Stop.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerateState.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "engine/core/time.h"

void CarAccelerateState::Enter() {
    Audio().PlaySound(_speedUpSound);
    // Cleared first, so that without an effect no pointer from an earlier Enter remains.
    _accelerateFxMainModule = nullptr;
    if (engine::ParticleSystem* fx = _accelerateFx.Get()) {
        fx->Play();
        _accelerateFxMainModule = &fx->main;
    }
    if (CarAccelerator* pedal = _accelerator.Get())
        pedal->OnRelease.AddListener(this, &CarAccelerateState::OnReleaseAccelerator);
    if (engine::Button* brake = _brakeButton.Get()) brake->onClick.AddListener(this, &CarAccelerateState::OnBrakeStepped);
    if (engine::Button* stop = _stopButton.Get())
        stop->onClick.AddListener(this, &CarAccelerateState::OnStopEngineButtonClicked);
}

void CarAccelerateState::Exit() {
    Audio().Stop(_speedUpSound);
    // Played on every exit, whether the cause is the pedal, the brake, the stop button or an empty
    // tank.
    Audio().PlaySound(_speedDownSound);
    if (engine::ParticleSystem* fx = _accelerateFx.Get()) fx->Stop();
    if (CarAccelerator* pedal = _accelerator.Get())
        pedal->OnRelease.RemoveListener(this, &CarAccelerateState::OnReleaseAccelerator);
    if (engine::Button* brake = _brakeButton.Get())
        brake->onClick.RemoveListener(this, &CarAccelerateState::OnBrakeStepped);
    if (engine::Button* stop = _stopButton.Get())
        stop->onClick.RemoveListener(this, &CarAccelerateState::OnStopEngineButtonClicked);
}

void CarAccelerateState::Tick() {
    CarController* car = Controller();
    if (!car) return;
    const float dt = engine::Time::deltaTime();
    UpdateSpeed(car->CurrentSpeed, car->MaxSpeed, car->AccelerateRate, dt);
    // Speed has already risen for this step when the tank is found empty, and the effect update
    // below still runs after the change to Idle.
    if (!UpdateFuel(car->CurrentFuel, car->FuelConsumption, dt)) OnOutOfFuel();
    UpdateParticalSystem(car->CurrentSpeed);
}

void CarAccelerateState::UpdateSpeed(float& currentSpeed, float maxSpeed, float accelerateRate, float deltaTime) {
    // The limit is tested before adding, so speed can end up to one step above it: with a maximum
    // of 100, a rate of 10 and a step of 0.02 s, 100 becomes 100.2 and then stays.
    if (currentSpeed <= maxSpeed) currentSpeed += accelerateRate * deltaTime;
}

bool CarAccelerateState::UpdateFuel(float& currentFuel, float fuelConsumption, float deltaTime) {
    // Exactly zero still counts as fuel. With 0.01 left and 0.02 burnt per step, this step leaves
    // -0.01 and returns true; the next one returns false. The negated test also catches NaN.
    if (!(currentFuel >= 0.f)) return false;
    currentFuel -= fuelConsumption * deltaTime;
    return true;
}

void CarAccelerateState::UpdateParticalSystem(float currentSpeed) {
    // Only while the effect the settings belong to is still there.
    if (_accelerateFxMainModule && _accelerateFx.Get()) _accelerateFxMainModule->simulationSpeed = currentSpeed / 100.f;
}

void CarAccelerateState::OnOutOfFuel() {
    CarController* car = Controller();
    if (!car) return;
    car->ChangeState(CarStateName::Idle);
    car->ShowRefuelPopup();
}

void CarAccelerateState::OnReleaseAccelerator() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Idle);
}

void CarAccelerateState::OnBrakeStepped() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Brake);
}

void CarAccelerateState::OnStopEngineButtonClicked() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Stop);
}
