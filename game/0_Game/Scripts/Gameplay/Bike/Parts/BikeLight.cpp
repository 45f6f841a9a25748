#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeLight.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/FlashlightController.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/core/game_object.h"

void BikeLight::Ins_SwitchLight() {
    VibrationManager::Vibrate(0.05f, 0.f);
    PlaySound(Sounds::Click);
    _isLightOn = !_isLightOn;
    gameObject().SetActive(_isLightOn);
    if (_isLightOn)
        FlashlightController::Instance().TurnOnFlashlight();
    else
        FlashlightController::Instance().TurnOffFlashlight();
}

// Also runs while scenes are torn down, so it looks the torch up without making one.
void BikeLight::OnDisable() {
    if (auto* torch = engine::Engine::Current().FindObjectOfType<FlashlightController>(true)) torch->TurnOffFlashlight();
}
