/*
 * Makes a colour swatch of an image and a button: Awake stores the image's colour, Init hooks the
 * button, and each tap raises OnClick with the stored colour.
 */
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CarColorButton.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "engine/platform/log.h"

void CarColorButton::Awake() {
    _image = GetComponent<engine::Image>();
    _button = GetComponent<engine::Button>();
    if (const engine::Image* image = _image.Get())
        _currentColor = image->color();
    else
        engine::Log::Error("CarColorButton {0}: no image; the swatch paints white", gameObject().Name());
}

void CarColorButton::Init() {
    if (_listening) return;
    engine::Button* button = _button.Get();
    if (!button) {
        engine::Log::Error("CarColorButton {0}: no button", gameObject().Name());
        return;
    }
    // Set only after the button is found, so an Init that failed can be tried again.
    _listening = true;
    button->onClick.AddListener(this, &CarColorButton::OnClicked);
}

void CarColorButton::OnClicked() {
    PlaySound(Sounds::Click);
    OnClick.Raise(_currentColor);
}
