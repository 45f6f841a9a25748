/*
 * Keeps the torch, the button's sprite and _isOn in step. Init finds the button on the part's own
 * object, so it must run before OnStartSimulator can listen to it. A tap flips the state, and the
 * end of a drive forces it off.
 */
#include "0_Game/Scripts/Gameplay/Car/Parts/CarLightButton.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/FlashlightController.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/ui/image.h"

void CarLightButton::Init(CarController*) { _button = GetComponent<engine::Button>(); }

void CarLightButton::OnStartSimulator() {
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(this, &CarLightButton::OnLightButtonClick);
}

void CarLightButton::ShowState() {
    if (engine::Button* button = _button.Get())
        if (engine::Image* image = button->image()) image->SetSprite(_isOn ? _onSprite : _offSprite);
}

void CarLightButton::OnLightButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    // Flipped first, because both ShowState and the choice of torch call read the new value.
    _isOn = !_isOn;
    ShowState();
    if (_isOn)
        FlashlightController::Instance().TurnOnFlashlight();
    else
        FlashlightController::Instance().TurnOffFlashlight();
}

void CarLightButton::OnStopSimulator() {
    _isOn = false;
    ShowState();
    FlashlightController::Instance().TurnOffFlashlight();
    if (engine::Button* button = _button.Get())
        button->onClick.RemoveListener(this, &CarLightButton::OnLightButtonClick);
}
