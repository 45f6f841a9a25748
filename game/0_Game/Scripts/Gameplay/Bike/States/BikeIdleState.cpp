/*
 * Connects the idle bike to its controls: a throttle twist asks the bike for Accelerating, the
 * stop button for Stop and the brake button for Brake. Enter starts the idle sound and adds the
 * listeners, and Exit undoes each of these, so the controls act through this state only between
 * the two calls. Every frame in between slows the bike through the shared Coast step.
 */
#include "0_Game/Scripts/Gameplay/Bike/States/BikeIdleState.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"
#include "2_Toolkit/Audio/Sounds.h"

void BikeIdleState::Enter() {
    if (BikeController* bike = Bike(); bike && bike->Config()) Audio().PlaySound(bike->Config()->IdleSound);
    // Each control is optional: an unset one is skipped and the others still work. Whatever is
    // added here needs its matching removal in Exit.
    if (BikeThrottle* throttle = _throttle.Get())
        throttle->StartTwist.AddListener(this, &BikeIdleState::OnStartTwistThrottle);
    if (engine::Button* stop = _stopButton.Get()) stop->onClick.AddListener(this, &BikeIdleState::OnStopButtonClick);
    if (engine::Button* brake = _brakeButton.Get()) brake->onClick.AddListener(this, &BikeIdleState::OnBrakeButtonClick);
}

void BikeIdleState::Exit() {
    if (BikeController* bike = Bike(); bike && bike->Config()) Audio().Stop(bike->Config()->IdleSound);
    if (BikeThrottle* throttle = _throttle.Get())
        throttle->StartTwist.RemoveListener(this, &BikeIdleState::OnStartTwistThrottle);
    if (engine::Button* stop = _stopButton.Get()) stop->onClick.RemoveListener(this, &BikeIdleState::OnStopButtonClick);
    if (engine::Button* brake = _brakeButton.Get())
        brake->onClick.RemoveListener(this, &BikeIdleState::OnBrakeButtonClick);
}

void BikeIdleState::Tick() { Coast(); }

void BikeIdleState::OnStartTwistThrottle() {
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Accelerating);
}

void BikeIdleState::OnStopButtonClick() {
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Stop);
}

void BikeIdleState::OnBrakeButtonClick() {
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Brake);
}
