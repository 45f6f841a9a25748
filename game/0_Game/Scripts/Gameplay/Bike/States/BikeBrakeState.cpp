/*
 * Slows the bike for a set time and then hands over to Idle. Enter loads the timer from
 * _brakeTime, each Tick counts it down and cuts the speed, and another press of the brake loads it
 * afresh.
 */
#include "0_Game/Scripts/Gameplay/Bike/States/BikeBrakeState.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/core/time.h"

void BikeBrakeState::Enter() {
    PlaySound(Sounds::Brake);
    if (engine::Button* brake = _brakeButton.Get()) brake->onClick.AddListener(this, &BikeBrakeState::OnBrakeButtonClick);
    _brakeTimer = _brakeTime;
    if (engine::UIParticle* fx = _brakeFx.Get()) {
        fx->RefreshParticles();
        fx->Play();
    }
}

void BikeBrakeState::Exit() {
    if (engine::Button* brake = _brakeButton.Get())
        brake->onClick.RemoveListener(this, &BikeBrakeState::OnBrakeButtonClick);
}

void BikeBrakeState::Tick() {
    BikeController* bike = Bike();
    const BikeConfig* config = bike ? bike->Config() : nullptr;
    if (!config) return;
    // Tested before the countdown, so the frame that uses up the timer still brakes and Idle
    // follows one frame later. Reaching speed 0 does not end the state early.
    if (_brakeTimer <= 0.f) {
        _brakeTimer = 0.f;
        bike->ChangeBikeState(BikeStateKey::Idle);
        return;
    }
    const float dt = engine::Time::deltaTime();
    _brakeTimer -= dt;
    // Braking works at twice the acceleration: with AccelerationValue 10, half a second takes off
    // 10.
    bike->CurrentSpeed -= 2.f * (dt * config->AccelerationValue);
    if (bike->CurrentSpeed < 0.f) bike->CurrentSpeed = 0.f;
}

void BikeBrakeState::OnBrakeButtonClick() {
    VibrationManager::Vibrate(0.05f, 0.f);
    // The time is reset, not added: with _brakeTime at 1 and 0.2 s left, a press gives 1 s, not
    // 1.2.
    _brakeTimer = _brakeTime;
}
