/*
 * Holds the controls, effect and sound of a timed brake, with the countdown as its only changing
 * value. Enter refills the countdown, so the same object serves one brake after another.
 */
#pragma once

#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerator.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarKey.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarState.h"
#include "engine/audio/sound_asset.h"
#include "engine/particles/ui_particle.h"

// A one-second brake at twice the rolling deceleration, then idle.
class CarBrakeState : public CarState {
    VS_CLASS(CarBrakeState)

public:
    static constexpr float kBrakeSeconds = 1.f;

    engine::Ref<CarAccelerator> _carAccelerator;
    engine::Ref<CarKey> _carKey;
    engine::Ref<engine::UIParticle> _brakeFx;
    engine::SoundAssetPtr _brakeSound;

    CarStateName StateName() const override { return CarStateName::Brake; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

    // Can be zero or slightly below after the last step, and keeps that value until the next
    // Enter.
    float RemainingSeconds() const { return _stateTimer; }

private:
    void UpdateTimer();
    static void UpdateSpeed(float& currentSpeed, float accelerateRate, float deltaTime);
    void OnCarKeyClick();
    void OnStepAccelerator();

    float _stateTimer = 0.f;
};
