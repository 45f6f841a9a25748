/*
 * Drives the bike while the throttle is held. Enter hooks the release, brake and stop controls and
 * starts the engine sounds, Tick raises the speed and burns fuel, and Exit takes the hooks off and
 * plays the slowing-down sound. The state is left through BikeController::ChangeBikeState, called
 * by one of the controls or by OnOutOfFuel in the middle of a Tick. Speed and fuel live on the
 * bike, so the next state goes on from the values reached here.
 */
#include "0_Game/Scripts/Gameplay/Bike/States/BikeAccelerateState.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeExhaust.h"
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/core/time.h"
#include "engine/tweens/tweens.h"

void BikeAccelerateState::Enter() {
    BikeController* bike = Bike();
    if (engine::ParticleSystem* fx = _accelerateFx.Get()) fx->Play();
    // Stops the ease back to scale 1 that NormalizeBike may still be running; it would work
    // against ScaleBike, which writes the same scale every frame.
    if (bike) engine::Tweens::Kill(bike->BikeTransform());
    if (BikeThrottle* throttle = _throttle.Get())
        throttle->Released.AddListener(this, &BikeAccelerateState::OnReleasedHand);
    if (engine::Button* brake = _brakeButton.Get())
        brake->onClick.AddListener(this, &BikeAccelerateState::OnBreakButtonClick);
    if (engine::Button* stop = _stopButton.Get())
        stop->onClick.AddListener(this, &BikeAccelerateState::OnStopButtonClick);
    if (engine::RectTransform* hand = _hand.Get()) hand->SetRotationZ(kHandAngle);
    const BikeConfig* config = bike ? bike->Config() : nullptr;
    if (!config) return;
    Audio().PlaySound(config->UpSound);
    // The high sound takes over when the up clip ends. The delay is written into the shared
    // sound asset and stays there.
    if (config->HighSound && config->UpSound) config->HighSound->startDelay = config->UpSound->FirstClipLength();
    Audio().PlaySound(config->HighSound);
}

void BikeAccelerateState::Exit() {
    if (engine::ParticleSystem* fx = _accelerateFx.Get()) fx->Stop();
    BikeThrottle* throttle = _throttle.Get();
    if (throttle) throttle->Released.RemoveListener(this, &BikeAccelerateState::OnReleasedHand);
    if (engine::Button* brake = _brakeButton.Get())
        brake->onClick.RemoveListener(this, &BikeAccelerateState::OnBreakButtonClick);
    if (engine::Button* stop = _stopButton.Get())
        stop->onClick.RemoveListener(this, &BikeAccelerateState::OnStopButtonClick);
    if (engine::RectTransform* hand = _hand.Get()) hand->SetRotationZ(0.f);
    // When the brake or stop button ends the state, a finger may still be on the grip. Forgetting
    // it means its lift raises nothing and a fresh touch can twist the throttle again.
    if (throttle) throttle->ResetInput();
    BikeController* bike = Bike();
    if (!bike) return;
    bike->NormalizeBike();
    if (const BikeConfig* config = bike->Config()) {
        Audio().Stop(config->HighSound);
        // Stopped before it is played, so the clip starts over if an earlier one is still
        // sounding.
        Audio().Stop(config->DownSound);
        Audio().PlaySound(config->DownSound);
    }
}

void BikeAccelerateState::Tick() {
    BikeController* bike = Bike();
    // Checked once here; the Update_ methods below use Config() without testing it again.
    if (!bike || !bike->Config()) return;
    const float dt = engine::Time::deltaTime();
    bike->ScaleBike();
    // Speed comes before the top-speed step, so the frame that reaches MaxSpeed already counts as
    // one at top speed.
    Update_HandleSpeed(*bike, dt);
    Update_OnMaxSpeed(*bike);
    Update_HandleFuel(*bike, dt);
    // These two also run in the frame that emptied the tank, after the change to Idle.
    Update_HandleVibration(*bike, dt);
    UpdateParticalSystem(bike->CurrentSpeed);
}

void BikeAccelerateState::Update_HandleSpeed(BikeController& bike, float dt) {
    BikeSimulatorGameplayController::Instance().OnBikeAccelerating();
    const BikeConfig& config = *bike.Config();
    bike.CurrentSpeed += config.AccelerationValue * dt;
    // Held at exactly MaxSpeed, which the top-speed tests here compare with. For a limit of 100,
    // 99 plus 20 x 0.1 gives 101 and is cut to 100.
    if (bike.CurrentSpeed >= config.MaxSpeed) bike.CurrentSpeed = config.MaxSpeed;
}

void BikeAccelerateState::Update_OnMaxSpeed(BikeController& bike) {
    if (bike.CurrentSpeed < bike.Config()->MaxSpeed) return;
    BikeSimulatorGameplayController::Instance().OnBikeAtMaxSpeed();
    if (BikeExhaust* exhaust = _exhaustSpark.Get()) exhaust->Update_PlaySparkFx();
}

void BikeAccelerateState::Update_HandleFuel(BikeController& bike, float dt) {
    // A full tank lasts kTankSeconds whatever its size: a capacity of 30 burns 2 units per second.
    bike.CurrentFuel += dt * (static_cast<float>(bike.Config()->FuelCapacity) / -kTankSeconds);
    if (bike.CurrentFuel > 0.f) return;
    // Set to exactly 0 first, so the fuel bar is not drawn from a negative amount after the change
    // to Idle.
    bike.CurrentFuel = 0.f;
    bike.OnOutOfFuel();
}

void BikeAccelerateState::Update_HandleVibration(const BikeController& bike, float dt) {
    // Time left from the last visit counts: with 0.3 s on the timer, the next pulse comes after
    // 0.2 s.
    _vibrationTimer += dt;
    if (_vibrationTimer < kVibrationBeat) return;
    VibrationManager::Vibrate(bike.CurrentSpeed >= bike.Config()->MaxSpeed ? 0.4f : 0.1f, 0.f);
    _vibrationTimer = 0.f;
}

void BikeAccelerateState::UpdateParticalSystem(float currentSpeed) {
    // The effect plays at a rate set by the speed: half rate at 50, standing still at 0.
    if (engine::ParticleSystem* fx = _accelerateFx.Get()) fx->main.simulationSpeed = currentSpeed / 100.f;
}

// Raised only for the finger that holds the grip. The change to Idle runs Exit, which takes this
// listener off.
void BikeAccelerateState::OnReleasedHand() {
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Idle);
}

void BikeAccelerateState::OnBreakButtonClick() {
    VibrationManager::Vibrate(0.05f, 0.f);
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Brake);
}

void BikeAccelerateState::OnStopButtonClick() {
    VibrationManager::Vibrate(0.05f, 0.f);
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Stop);
}
