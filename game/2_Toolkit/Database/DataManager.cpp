#include "2_Toolkit/Database/DataManager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

void DataManager::Init() {
    if (engine::Preferences::Current().HasKey(DATA_KEY))
        UpdateData();
    else
        CreateNewData();
}

void DataManager::UpdateData() {
    engine::Preferences& prefs = engine::Preferences::Current();
    const std::string text = prefs.GetString(DATA_KEY, "");
    auto record = engine::FromJson<::GameData>(text);
    if (record) {
        _gameData = std::move(record.Value());
        return;
    }
    // Keep the text aside rather than overwrite it at the next save, and play on.
    engine::Log::Error("Saved game record could not be read ({0}); starting a new game", record.Error());
    prefs.SetString(UNREADABLE_DATA_KEY, text);
    CreateNewData();
}

void DataManager::CreateNewData() {
    _gameData = ::GameData{};
    _gameData.Money = 2000.f;
}

void DataManager::Save() { engine::Preferences::Current().SetString(DATA_KEY, engine::ToJson(_gameData)); }

void DataManager::UnlockBike(int bikeId) {
    if (IsBikeUnlocked(bikeId)) return;
    _gameData.BikeUnlockedIds.push_back(bikeId);
    Save();
}

bool DataManager::IsBikeUnlocked(int bikeId) const {
    const auto& ids = _gameData.BikeUnlockedIds;
    return std::find(ids.begin(), ids.end(), bikeId) != ids.end();
}

void DataManager::OnChangeBackground(int backgroundID) {
    _gameData.CurrentBackgroundID = backgroundID;
    Save();
}

void DataManager::UnlockCar(CarType carType) {
    _gameData.ListCarUnlocks.push_back(carType);
    Save();
}

void DataManager::OnCompleteCarSimulatorTutorial() {
    _gameData.IsCompleteTutorialCar = true;
    Save();
}
