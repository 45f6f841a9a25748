/*
 * Brakes for a fixed time. Enter sets the timer, Tick runs it down and slows the car, and at zero
 * the state changes to Idle. The key can cut this short with Stop, and a new step on the pedal
 * with Accelerate.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarBrakeState.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "engine/core/time.h"

void CarBrakeState::Enter() {
    _stateTimer = kBrakeSeconds;
    // Stopped first, so a brake sound still playing from an earlier brake does not run under the
    // new one.
    Audio().Stop(_brakeSound);
    Audio().PlaySound(_brakeSound);
    if (engine::UIParticle* fx = _brakeFx.Get()) fx->Play();
    if (CarKey* key = _carKey.Get())
        if (engine::Event<>* click = key->OnClick()) click->AddListener(this, &CarBrakeState::OnCarKeyClick);
    if (CarAccelerator* pedal = _carAccelerator.Get())
        pedal->OnStep.AddListener(this, &CarBrakeState::OnStepAccelerator);
}

void CarBrakeState::Exit() {
    if (CarKey* key = _carKey.Get())
        if (engine::Event<>* click = key->OnClick()) click->RemoveListener(this, &CarBrakeState::OnCarKeyClick);
    if (CarAccelerator* pedal = _carAccelerator.Get())
        pedal->OnStep.RemoveListener(this, &CarBrakeState::OnStepAccelerator);
}

void CarBrakeState::Tick() {
    CarController* car = Controller();
    if (!car) return;
    UpdateTimer();
    // Also on the step that ended the brake.
    UpdateSpeed(car->CurrentSpeed, car->AccelerateRate, engine::Time::deltaTime());
}

void CarBrakeState::UpdateTimer() {
    _stateTimer -= engine::Time::deltaTime();
    if (_stateTimer <= 0.f)
        if (CarController* car = Controller()) car->ChangeState(CarStateName::Idle);
}

void CarBrakeState::UpdateSpeed(float& currentSpeed, float accelerateRate, float deltaTime) {
    // With a rate of 10 and a step of 0.02 s, each step takes off 0.4. The test precedes the
    // subtraction, so the last step can pass below zero.
    if (currentSpeed >= 0.f) currentSpeed -= 2.f * accelerateRate * deltaTime;
}

void CarBrakeState::OnCarKeyClick() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Stop);
}

void CarBrakeState::OnStepAccelerator() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Accelerate);
}
