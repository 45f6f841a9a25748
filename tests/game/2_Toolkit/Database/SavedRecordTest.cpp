/*
 * Tests how the saved game record turns into JSON and back, and how DataManager loads, changes and
 * stores it. The first two tests use the conversion alone; the others go through the manager
 * singleton and the fixture's preferences, where the record is one text under DATA_KEY. Init comes
 * first in each manager test, because it loads the record or starts a new game; changes follow,
 * and then memory, the stored text or both are checked.
 */
#include <gtest/gtest.h>

#include "2_Toolkit/Database/DataManager.h"
#include "engine/core/engine.h"
#include "support/GameTestFixture.h"

namespace {

using SavedRecordTest = GameTest;

// Falls back to empty text when nothing is stored, so a search in the result simply finds nothing.
std::string Stored(engine::Preferences& prefs) { return prefs.GetString(DataManager::DATA_KEY, ""); }

}  // namespace

TEST_F(SavedRecordTest, JsonFormKeepsFieldOrderAndLeavesOutTheDate) {
    GameData data;
    // Set by hand because a constructed record holds 0; the 2000 of a new game comes from the
    // manager's Init.
    data.Money = 2000.f;
    data.BikeUnlockedIds = {3, 1};
    // The same car twice shows that the list is written as it stands: Tesla goes out as the number
    // 6, so the text holds [6,6].
    data.ListCarUnlocks = {CarType::Tesla, CarType::Tesla};
    data.IsShowIntroView = true;
    // The whole text is compared, so a field added, renamed or moved fails here.
    EXPECT_EQ(engine::ToJson(data),
              R"({"Money":2000.0,"IsMusicOn":true,"IsSoundOn":true,"IsVibrationOn":true,"BikeUnlockedIds":[3,1],)"
              R"("HaveLoginFirstTime":false,"CurrentBackgroundID":0,"IsCompleteTutorial":false,"IsNoAd":false,)"
              R"("StartTimeString":"","IsFlashOn":false,"ListCarUnlocks":[6,6],"IsCompleteTutorialCar":false,)"
              R"("IsShowIntroView":true})");
}

TEST_F(SavedRecordTest, ReadingKeepsConstructedValuesForMissingKeysAndExactMoney) {
    struct Case {
        const char* text;
        float money;
        bool music;
        std::size_t cars;
    };
    // The last row has a key the record does not know, with an object inside it; reading must step
    // over it and still succeed.
    const Case cases[] = {
        {R"({"IsMusicOn":false})", 0.f, false, 0},  // no Money key: the constructed 0, not 2000
        {R"({"Money":1234.567,"ListCarUnlocks":[0,99]})", 1234.567f, true, 2},  // 99: a car this build lacks
        {R"({"Money":0.1,"Unknown":{"a":1}})", 0.1f, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = engine::FromJson<GameData>(c.text);
        ASSERT_TRUE(r);
        // Compared exactly, without a tolerance: the text 1234.567 must give the very float that
        // the literal gives.
        EXPECT_EQ(r.Value().Money, c.money);
        EXPECT_EQ(r.Value().IsMusicOn, c.music);
        EXPECT_EQ(r.Value().ListCarUnlocks.size(), c.cars);
    }
    // Read, write and read again: the number 99 has no car here, yet it must pass both conversions
    // unchanged, or a record holding such a car would lose it at the next save.
    auto roundTrip = engine::FromJson<GameData>(engine::ToJson(engine::FromJson<GameData>(R"({"ListCarUnlocks":[99]})").Value()));
    ASSERT_TRUE(roundTrip);
    EXPECT_EQ(static_cast<int>(roundTrip.Value().ListCarUnlocks.at(0)), 99);
}

TEST_F(SavedRecordTest, FirstLaunchCreatesANewGameWithoutStoringIt) {
    DataManager& data = DataManager::Instance();
    data.Init();
    EXPECT_EQ(data.GetCurrentMoney(), 2000.f);
    EXPECT_TRUE(data.GameData().IsSoundOn && data.GameData().IsMusicOn && data.GameData().IsVibrationOn);
    EXPECT_FALSE(prefs.HasKey(DataManager::DATA_KEY));
    data.GainMoney(50.f);  // money alone does not save
    EXPECT_FALSE(prefs.HasKey(DataManager::DATA_KEY));
}

TEST_F(SavedRecordTest, UnlockRules) {
    DataManager& data = DataManager::Instance();
    data.Init();
    data.UnlockBike(4);
    // Keeps the full text with bike 4 and money 2000, so that the later comparison notices a
    // change in any field.
    const std::string afterFirst = Stored(prefs);
    EXPECT_NE(afterFirst.find("\"BikeUnlockedIds\":[4]"), std::string::npos);
    // Memory now holds 2010 while the stored text still says 2000; a save by the second UnlockBike
    // would make the two texts differ.
    data.GainMoney(10.f);
    data.UnlockBike(4);  // already unlocked: no save, so the money change is not stored either
    EXPECT_EQ(Stored(prefs), afterFirst);
    // Unlocking a car appends and saves without looking for an earlier entry, so two calls leave
    // R8's number 7 in the list twice.
    data.UnlockCar(CarType::R8);
    data.UnlockCar(CarType::R8);  // the caller tests for duplicates, not the manager
    EXPECT_NE(Stored(prefs).find("\"ListCarUnlocks\":[7,7]"), std::string::npos);
    EXPECT_TRUE(data.IsBikeUnlocked(4));
    EXPECT_FALSE(data.IsBikeUnlocked(5));
}

// The background choice and the car tutorial save the whole record at once, money earned in
// memory included.
TEST_F(SavedRecordTest, BackgroundAndCarTutorialSaveTheWholeRecordAtOnce) {
    const struct {
        const char* what;
        void (*change)(DataManager&);
        const char* stored;
    } cases[] = {
        {"background", [](DataManager& d) { d.OnChangeBackground(3); }, "\"CurrentBackgroundID\":3"},
        {"car tutorial", [](DataManager& d) { d.OnCompleteCarSimulatorTutorial(); }, "\"IsCompleteTutorialCar\":true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the store cleared, Init starts a new game at 2000 again; otherwise the second row
        // would load the 2005 saved by the first and end at 2010.
        prefs.DeleteAll();
        DataManager& data = DataManager::Instance();
        data.Init();
        data.GainMoney(5.f);
        c.change(data);
        const std::string stored = Stored(prefs);
        EXPECT_NE(stored.find(c.stored), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"Money\":2005.0"), std::string::npos) << stored;
    }
}

// What cannot be read is kept aside as it was (text as text, a number as that number).
TEST_F(SavedRecordTest, UnreadableRecordIsKeptAsideAndANewGameStarts) {
    // Each row stores a value of one type and then looks for the same value, in the same type,
    // under UNREADABLE_DATA_KEY. The fallbacks given to the getters differ from the expected
    // values, so a missing copy fails the check.
    const struct {
        const char* what;
        void (*store)(engine::Preferences&);
        bool (*keptAside)(const engine::Preferences&);
    } cases[] = {
        {"bad text", [](engine::Preferences& p) { p.SetString(DataManager::DATA_KEY, "{not json"); },
         [](const engine::Preferences& p) { return p.GetString(DataManager::UNREADABLE_DATA_KEY, "") == "{not json"; }},
        {"a number", [](engine::Preferences& p) { p.SetInt(DataManager::DATA_KEY, 7); },
         [](const engine::Preferences& p) { return p.GetInt(DataManager::UNREADABLE_DATA_KEY, 0) == 7; }},
        {"a fraction", [](engine::Preferences& p) { p.SetFloat(DataManager::DATA_KEY, 2.5f); },
         [](const engine::Preferences& p) { return p.GetFloat(DataManager::UNREADABLE_DATA_KEY, 0.f) == 2.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the copy kept aside by the previous row, so each row is judged by its own
        // copy.
        prefs.DeleteAll();
        c.store(prefs);
        DataManager& data = DataManager::Instance();
        data.Init();
        EXPECT_EQ(data.GetCurrentMoney(), 2000.f);
        EXPECT_TRUE(c.keptAside(prefs));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Saved game record"));
    }
}

TEST_F(SavedRecordTest, KeptManagerSurvivesASceneSwitchAndNoEmptyOneOverwritesTheRecord) {
    // The first scene builds the manager itself and marks its object to outlive scene loads; the
    // second scene has no manager of its own.
    engine.scenes().Register("Start", [](engine::Engine& e) {
        engine::GameObject* kept = e.CreateGameObject("Managers");
        kept->AddComponent<DataManager>();
        e.DontDestroyOnLoad(kept);
    });
    engine.scenes().Register("Next", [](engine::Engine& e) { e.CreateGameObject("Other"); });
    ASSERT_TRUE(engine.scenes().LoadSceneImmediate("Start"));
    DataManager::Instance().Init();
    DataManager::Instance().GainMoney(500.f);
    DataManager::Instance().Save();
    ASSERT_TRUE(engine.scenes().LoadSceneImmediate("Next"));
    // Init is not called again after the switch, so the 2500, a new game's 2000 plus 500, is what
    // the kept object still has in memory.
    EXPECT_EQ(DataManager::Instance().GetCurrentMoney(), 2500.f);
    // The object's name shows that this is the instance built by the first scene, not one created
    // on demand.
    EXPECT_EQ(DataManager::Instance().gameObject().Name(), "Managers");
}
