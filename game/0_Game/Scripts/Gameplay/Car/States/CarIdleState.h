/*
 * Ties the idle sound and three controls to the idle state: the stop button leads to Stop, the
 * brake to Brake and the pedal to Accelerate. It has no timer, so it never ends by itself.
 */
#pragma once

#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerator.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarState.h"
#include "engine/audio/sound_asset.h"
#include "engine/ui/button.h"

// Engine running, pedal up: the car rolls to a halt.
class CarIdleState : public CarState {
    VS_CLASS(CarIdleState)

public:
    engine::Ref<engine::Button> _stopCarButton;
    engine::Ref<engine::Button> _brakeButton;
    engine::Ref<CarAccelerator> _accelerator;
    engine::SoundAssetPtr _idleSound;

    CarStateName StateName() const override { return CarStateName::Idle; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    void OnStopButtonClick();
    void OnBrake();
    void OnAccelerate();
};
