/*
 * Holds the player's record in memory and keeps it as JSON text under one preferences key. Init
 * loads the stored record or starts a new one, and has to run before the other methods, since it
 * replaces _gameData. The methods that change the record call Save straight away, which writes the
 * whole record again.
 */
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
    const engine::PreferenceEntries entries = prefs.Entries();
    const auto found = entries.find(DATA_KEY);
    // Covers a direct call with nothing stored, since only Init checks for the key beforehand.
    if (found == entries.end()) return CreateNewData();
    const engine::PreferenceValue* stored = &found->second;
    // Whatever cannot be read is kept aside as it was rather than overwritten at the next save.
    if (const std::string* text = std::get_if<std::string>(stored)) {
        auto record = engine::FromJson<::GameData>(*text);
        if (record) {
            _gameData = std::move(record.Value());
            return;
        }
        engine::Log::Error("Saved game record could not be read ({0}); starting a new game", record.Error());
        prefs.SetString(UNREADABLE_DATA_KEY, *text);
    } else {
        engine::Log::Error("Saved game record is not text; starting a new game");
        // The value goes back under the type it was stored with, so at most one of these two lines
        // applies.
        if (const int* number = std::get_if<int>(stored)) prefs.SetInt(UNREADABLE_DATA_KEY, *number);
        if (const float* real = std::get_if<float>(stored)) prefs.SetFloat(UNREADABLE_DATA_KEY, *real);
    }
    CreateNewData();
}

void DataManager::CreateNewData() {
    // Resets every field before setting the opening money. Nothing is written to preferences until
    // the next Save.
    _gameData = ::GameData{};
    _gameData.Money = 2000.f;
}

void DataManager::Save() { engine::Preferences::Current().SetString(DATA_KEY, engine::ToJson(_gameData)); }

void DataManager::UnlockBike(int bikeId) {
    // Keeps each id in the list once and avoids a needless write when the bike is already
    // unlocked.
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
