/*
 * Tests the settings overlay's three switches and when their state is saved. A tap changes the
 * live audio or vibration state and the record held by DataManager at once, while the stored copy
 * in prefs is written only when the overlay hides. The tests therefore compare four places: the
 * live state, the switch, the record in memory and the stored record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/DataManager.h"
#include "Scenes/OverlaysWorld.h"
#include "engine/platform/json_record.h"

namespace {

using overlays_test::OverlaysWorld;

constexpr const char* kRows = "SettingScreen/Panel/";

// Starts each test from a new record with nothing stored. The key is deleted after the record is
// made, so finding it later means that the overlay has saved.
struct SettingsWorld : OverlaysWorld {
    SettingsWorld() {
        data = &DataManager::Instance();
        data->CreateNewData();
        prefs.DeleteKey(DataManager::DATA_KEY);
    }
    SettingScreen& settings() { return Screen<SettingScreen>(); }
    // Builds the path from the row's name: "Music" becomes
    // SettingScreen/Panel/MusicRow/MusicSwitch. A row that is not found reads as off, so a check
    // for on also proves that the row exists.
    bool SwitchOn(const char* row) {
        auto* object = driver.Find(std::string(kRows) + row + "Row/" + row + "Switch");
        return object && object->GetComponent<SwitchButton>()->IsOn();
    }
    // The record as stored, or a default one when nothing is stored.
    GameData Stored() const {
        if (!prefs.HasKey(DataManager::DATA_KEY)) return GameData{};
        auto record = engine::FromJson<GameData>(prefs.GetString(DataManager::DATA_KEY));
        EXPECT_TRUE(record.IsOk());
        return record.Value();
    }
    DataManager* data = nullptr;
};

// Each switch acts at once, repaints itself and reaches the record in memory only.
TEST(SettingScreen, SwitchesActAtOnceAndCopyIntoTheRecordInMemory) {
    // `live` reads the setting where it takes effect, and `field` points to the matching member of
    // the record, so one test body serves all three rows.
    struct Case {
        const char* row;
        bool (*live)();
        bool GameData::*field;
    };
    const std::vector<Case> cases = {
        {"Sound", [] { return !Audio().IsSoundMuted(); }, &GameData::IsSoundOn},
        {"Music", [] { return !Audio().IsMusicMuted(); }, &GameData::IsMusicOn},
        {"Vibration", [] { return VibrationManager::isVibrateOn; }, &GameData::IsVibrationOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SettingsWorld w;
        w.settings().Show();
        EXPECT_TRUE(w.SwitchOn(c.row));
        const std::string path = std::string(kRows) + c.row + "Row/" + c.row + "Switch";
        // Cleared before each tap, so the pulses compared belong to that tap alone.
        engine::Vibrator::Instance().ClearRecord();

        ASSERT_TRUE(w.Tap(path));
        EXPECT_FALSE(c.live());
        EXPECT_FALSE(w.SwitchOn(c.row));
        EXPECT_FALSE(w.data->GameData().*c.field);
        // The tap's own pulse, with vibration as it stood before the tap.
        EXPECT_EQ(w.Pulses(), (std::vector<std::int64_t>{50}));

        engine::Vibrator::Instance().ClearRecord();
        ASSERT_TRUE(w.Tap(path));
        EXPECT_TRUE(c.live());
        EXPECT_TRUE(w.SwitchOn(c.row));
        EXPECT_TRUE(w.data->GameData().*c.field);
        // Turning vibration back on is silent: the tap's pulse came while it was off.
        EXPECT_EQ(w.Pulses().size(), std::string(c.row) == "Vibration" ? 0u : 1u);
        EXPECT_FALSE(w.prefs.HasKey(DataManager::DATA_KEY)) << "nothing saved before the overlay hides";
    }
}

// The live state is changed directly, without touching the switches or the record, to show that
// Show paints from what is in effect. Sound is left alone and must still read as on.
TEST(SettingScreen, ShowPaintsTheLiveStateAndReloadsTheBanner) {
    SettingsWorld w;
    Audio().SetMusicMuted(true);
    VibrationManager::isVibrateOn = false;
    w.settings().Show();
    EXPECT_TRUE(w.SwitchOn("Sound"));
    EXPECT_FALSE(w.SwitchOn("Music"));
    EXPECT_FALSE(w.SwitchOn("Vibration"));
    EXPECT_EQ(w.LogCount("Loading banner ad."), 1u);
}

// Saving is tied to the hide itself, not to a change of visibility, so hiding an overlay that is
// already hidden writes the record again.
TEST(SettingScreen, EveryHideSavesAlsoWhenAlreadyHidden) {
    SettingsWorld w;
    w.settings().Show();
    ASSERT_TRUE(w.Tap(std::string(kRows) + "MusicRow/MusicSwitch"));
    ASSERT_TRUE(w.Tap(std::string(kRows) + "CloseButton"));
    EXPECT_FALSE(w.settings()._isShowing);
    // Read back from prefs, so it proves the save and not just the change in memory.
    EXPECT_FALSE(w.Stored().IsMusicOn);

    w.data->GameData().IsSoundOn = false;  // changed elsewhere while the overlay is hidden
    // Hides the overlay a second time; the stored record can only pick up IsSoundOn if that hide
    // saves too.
    w.ui->CloseAllViews();
    EXPECT_FALSE(w.Stored().IsSoundOn);
}

}  // namespace
