/*
 * Slows the car while the engine idles and waits for a control to choose the next state. Enter and
 * Exit add and remove the same three listeners, so the controls act through this state only in
 * between.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarIdleState.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "engine/core/time.h"

void CarIdleState::Enter() {
    Audio().PlaySound(_idleSound);
    if (engine::Button* stop = _stopCarButton.Get()) stop->onClick.AddListener(this, &CarIdleState::OnStopButtonClick);
    if (engine::Button* brake = _brakeButton.Get()) brake->onClick.AddListener(this, &CarIdleState::OnBrake);
    // OnStep comes only with the first finger down. If the tank ran dry with the pedal held, that
    // finger must lift before a new press can leave Idle for Accelerate.
    if (CarAccelerator* pedal = _accelerator.Get()) pedal->OnStep.AddListener(this, &CarIdleState::OnAccelerate);
}

void CarIdleState::Exit() {
    Audio().Stop(_idleSound);
    if (engine::Button* stop = _stopCarButton.Get()) stop->onClick.RemoveListener(this, &CarIdleState::OnStopButtonClick);
    if (engine::Button* brake = _brakeButton.Get()) brake->onClick.RemoveListener(this, &CarIdleState::OnBrake);
    if (CarAccelerator* pedal = _accelerator.Get()) pedal->OnStep.RemoveListener(this, &CarIdleState::OnAccelerate);
}

void CarIdleState::Tick() {
    if (CarController* car = Controller()) UpdateSpeed(car->CurrentSpeed, car->AccelerateRate, engine::Time::deltaTime());
}

void CarIdleState::OnStopButtonClick() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Stop);
}

void CarIdleState::OnBrake() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Brake);
}

void CarIdleState::OnAccelerate() {
    if (CarController* car = Controller()) car->ChangeState(CarStateName::Accelerate);
}
