#pragma once

#include <string>

#include "0_Game/Scripts/Configs/CarType.h"
#include "2_Toolkit/Database/GameData.h"
#include "2_Toolkit/Utilities/SingletonMono.h"

// Holds the one saved record. Unlocks, the background and tutorials save at once; money only
// changes the record in memory until the next save.
class DataManager : public SingletonMono<DataManager> {
    VS_CLASS(DataManager)

public:
    static constexpr const char* DATA_KEY = "GAME_DATA";
    // Where a stored record that could not be read is kept, so it is never lost.
    static constexpr const char* UNREADABLE_DATA_KEY = "GAME_DATA_unreadable";

    ::GameData _gameData;
    ::GameData& GameData() { return _gameData; }

    void Init();
    void UpdateData();
    void CreateNewData();
    void Save();

    float GetCurrentMoney() const { return _gameData.Money; }
    void GainMoney(float value) { _gameData.Money += value; }
    void UnlockBike(int bikeId);
    bool IsBikeUnlocked(int bikeId) const;
    void OnChangeBackground(int backgroundID);
    void UnlockCar(CarType carType);
    void OnCompleteCarSimulatorTutorial();
};
