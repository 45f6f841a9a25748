/*
 * Opens the police screen on a tap during a drive. Init takes the button from the part's own
 * object, and the start and stop of the simulation add and remove the listener.
 */
#include "0_Game/Scripts/Gameplay/Car/Parts/CarPoliceLightButton.h"

#include "0_Game/Scripts/Views/CarSimMode/PoliceHornSoundScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "engine/platform/log.h"

void CarPoliceLightButton::Init(CarController*) { _button = GetComponent<engine::Button>(); }

void CarPoliceLightButton::OnStartSimulator() {
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener(this, &CarPoliceLightButton::OnButtonClick);
}

void CarPoliceLightButton::OnStopSimulator() {
    if (engine::Button* button = _button.Get())
        button->onClick.RemoveListener(this, &CarPoliceLightButton::OnButtonClick);
}

void CarPoliceLightButton::OnButtonClick() {
    // The screen is looked up at each tap, so nothing here holds on to it between taps.
    if (PoliceHornSoundScreen* screen = UIManager::Instance().GetScreen<PoliceHornSoundScreen>())
        screen->Show();
    else
        engine::Log::Error("CarPoliceLightButton: no police overlay is registered");
}
