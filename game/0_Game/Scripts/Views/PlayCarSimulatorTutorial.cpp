/*
 * Switches the hint's object by the saved tutorial flag, read afresh each call.
 */
#include "0_Game/Scripts/Views/PlayCarSimulatorTutorial.h"

#include "2_Toolkit/Database/DataManager.h"

void PlayCarSimulatorTutorial::OnScreenShow() {
    gameObject().SetActive(!DataManager::Instance().GameData().IsCompleteTutorialCar);
}
