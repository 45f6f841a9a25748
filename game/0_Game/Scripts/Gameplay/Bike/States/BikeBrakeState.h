#pragma once

#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"
#include "engine/particles/ui_particle.h"
#include "engine/ui/button.h"

// Braking for _brakeTime seconds; only the brake button is listened to meanwhile.
class BikeBrakeState : public BikeState {
    VS_CLASS(BikeBrakeState)

public:
    engine::Ref<engine::Button> _brakeButton;
    float _brakeTime = 1.f;
    engine::Ref<engine::UIParticle> _brakeFx;
    float _brakeTimer = 0.f;

    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    void OnBrakeButtonClick();
};
