/*
 * Caches its object's image and button on Awake, listens to the button only while enabled, and
 * forwards a click to onClick without touching _isOn.
 */
#include "0_Game/Scripts/Views/SettingsView/SwitchButton.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

void SwitchButton::Awake() {
    _image = GetComponent<engine::Image>();
    _button = GetComponent<engine::Button>();
}

void SwitchButton::OnEnable() {
    if (auto* button = _button.Get()) button->onClick.AddListener(this, &SwitchButton::OnButtonClick);
}

void SwitchButton::OnDisable() {
    if (auto* button = _button.Get()) button->onClick.RemoveListener(this, &SwitchButton::OnButtonClick);
}

void SwitchButton::OnButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    onClick.Invoke();
}

void SwitchButton::SetIsOn(bool value) {
    // Stored before the image check, so IsOn answers correctly even on an object that has no
    // image.
    _isOn = value;
    if (auto* image = _image.Get()) image->SetSprite(value ? _onSprite : _offSprite);
}
