/*
 * Connects the button on its own object to the airbag overlay: a tap clicks, vibrates and shows
 * the screen found through UIManager.
 */
#include "0_Game/Scripts/Views/CarSimMode/AirbagButton.h"

#include "0_Game/Scripts/Views/CarSimMode/AirBagScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"

// Paired with OnDisable, so switching the object off and on again leaves one listener, not two.
void AirbagButton::OnEnable() {
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(this, &AirbagButton::OnAirBagButtonClick);
}

void AirbagButton::OnDisable() {
    if (engine::Button* button = _button.Get()) button->onClick.RemoveListener(this, &AirbagButton::OnAirBagButtonClick);
}

void AirbagButton::OnAirBagButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    if (AirBagScreen* screen = UIManager::Instance().GetScreen<AirBagScreen>())
        screen->Show();
    else
        engine::Log::Error("AirbagButton: no airbag overlay is registered");
}
