#include "0_Game/Scripts/Gameplay/Car/Parts/CarHorn.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

void CarHorn::OnStartSimulator() {
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(this, &CarHorn::OnHornButtonClick);
}

void CarHorn::OnStopSimulator() {
    if (engine::Button* button = _button.Get()) button->onClick.RemoveListener(this, &CarHorn::OnHornButtonClick);
}

void CarHorn::OnHornButtonClick() {
    const CarController* car = _carController.Get();
    // An empty handle reads as ended, so the first horn of a drive always sounds.
    if (!car || !car->IsOn() || !_hornChannel.HasEnded()) return;
    VibrationManager::Vibrate(0.1f, 0.f);
    _hornChannel = Audio().PlaySound(car->Config.HornSound);
}
