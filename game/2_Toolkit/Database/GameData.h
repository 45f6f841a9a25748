/*
 * Declares the player's saved record as plain fields with starting values, followed by the list of
 * those that go into its JSON form.
 */
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "0_Game/Scripts/Configs/CarType.h"
#include "engine/platform/json_record.h"

// The player's progress, stored whole as JSON.
struct GameData {
    float Money = 0.f;
    bool IsMusicOn = true;
    bool IsSoundOn = true;
    bool IsVibrationOn = true;
    std::vector<int> BikeUnlockedIds;
    bool HaveLoginFirstTime = false;
    int CurrentBackgroundID = 0;
    bool IsCompleteTutorial = false;
    bool IsNoAd = false;
    std::chrono::system_clock::time_point StartTime{};  // not part of the stored form
    std::string StartTimeString;
    bool IsFlashOn = false;
    std::vector<CarType> ListCarUnlocks;
    bool IsCompleteTutorialCar = false;
    bool IsShowIntroView = false;
};

// A field takes part in saving only when it is named here, so a new one has to be added both to
// the struct and to this list.
VS_JSON_RECORD(GameData, Money, IsMusicOn, IsSoundOn, IsVibrationOn, BikeUnlockedIds, HaveLoginFirstTime,
               CurrentBackgroundID, IsCompleteTutorial, IsNoAd, StartTimeString, IsFlashOn, ListCarUnlocks,
               IsCompleteTutorialCar, IsShowIntroView)
