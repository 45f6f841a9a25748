#pragma once

#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

class BikeThrottle;
class BikeExhaust;

// Throttle held: speed, fuel burn, ride money, vibration, exhaust sparks at top speed.
class BikeAccelerateState : public BikeState {
    VS_CLASS(BikeAccelerateState)

public:
    engine::Ref<engine::Button> _brakeButton;
    engine::Ref<engine::Button> _stopButton;
    engine::Ref<BikeThrottle> _throttle;
    engine::Ref<engine::RectTransform> _hand;
    engine::Ref<BikeExhaust> _exhaustSpark;
    // Its main settings block is reached through it at each use, so a destroyed effect is
    // never touched.
    engine::Ref<engine::ParticleSystem> _accelerateFx;
    // Carried over between visits of the state, for the bike's life.
    float _vibrationTimer = 0.f;

    static constexpr float kMoneyPerSecond = 20.f;
    static constexpr float kTankSeconds = 15.f;
    static constexpr float kVibrationBeat = 0.5f;
    static constexpr float kHandAngle = -10.f;

    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    void OnReleasedHand();
    void OnBreakButtonClick();
    void OnStopButtonClick();
    void Update_HandleSpeed(BikeController& bike, float dt);
    void Update_OnMaxSpeed(BikeController& bike);
    void Update_HandleFuel(BikeController& bike, float dt);
    void Update_HandleVibration(const BikeController& bike, float dt);
    void UpdateParticalSystem(float currentSpeed);
};
