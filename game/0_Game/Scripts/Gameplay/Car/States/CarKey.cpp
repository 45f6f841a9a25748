/*
 * Switches the key's picture along with its on/off flag, and exposes the button's click event for
 * a state to subscribe to.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarKey.h"

engine::Event<>* CarKey::OnClick() const {
    engine::Button* button = _keyButton.Get();
    return button ? &button->onClick : nullptr;
}

void CarKey::SetStatus(bool isOn) {
    isOn_ = isOn;
    if (engine::Image* image = _keyImage.Get()) image->SetSprite(isOn ? _onSprite : _offSprite);
}
