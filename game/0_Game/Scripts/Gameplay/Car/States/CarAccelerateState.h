#pragma once

#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerator.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarState.h"
#include "engine/audio/sound_asset.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"

// Pedal held: speed up to the top speed and burn fuel; an empty tank drops to idle and
// opens the refuel popup.
class CarAccelerateState : public CarState {
    VS_CLASS(CarAccelerateState)

public:
    engine::Ref<engine::Button> _brakeButton;
    engine::Ref<engine::Button> _stopButton;
    engine::Ref<CarAccelerator> _accelerator;
    engine::SoundAssetPtr _speedUpSound;
    engine::SoundAssetPtr _speedDownSound;
    engine::Ref<engine::ParticleSystem> _accelerateFx;

    CarStateName StateName() const override { return CarStateName::Accelerate; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    static void UpdateSpeed(float& currentSpeed, float maxSpeed, float accelerateRate, float deltaTime);
    // False when the tank was already below zero (nothing burnt).
    static bool UpdateFuel(float& currentFuel, float fuelConsumption, float deltaTime);
    void UpdateParticalSystem(float currentSpeed);
    void OnOutOfFuel();
    void OnReleaseAccelerator();
    void OnBrakeStepped();
    void OnStopEngineButtonClicked();

    // The effect's main settings, taken at each Enter; null without an effect.
    engine::ParticleSystem::MainModule* _accelerateFxMainModule = nullptr;
};
