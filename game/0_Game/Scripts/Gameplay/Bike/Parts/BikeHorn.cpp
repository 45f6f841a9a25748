/*
 * Answers a press of the horn button with a vibration and the horn sound.
 */
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeHorn.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

void BikeHorn::Ins_OnHornButtonClick() {
    VibrationManager::Vibrate(0.05f, 0.f);
    PlaySound(Sounds::Horn);
}
