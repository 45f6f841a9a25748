/*
 * Checks the rules a sound board catalogue has to meet when it is read from JSON. Small JSON texts
 * go through ConfigCatalogue::Parse and the error text is compared; the shipped catalogue is
 * loaded whole with LoadAll. A separate check, CheckBoardSoundsOwnTheirFiles, runs on collections
 * that have already been parsed, because it needs to know who else uses a sound.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/GameScenes.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_manager.h"
#include "engine/platform/log.h"

namespace {

constexpr const char* kFile = "config/PlaySoundConfigCollection.json";

// Gives an empty string when parsing succeeds, so a bad record that is let through fails the
// search for its expected message.
std::string ErrorOf(engine::Engine& e, const std::string& json) {
    auto parsed = ConfigCatalogue::Parse<PlaySoundConfigCollection>(e, kFile, json);
    return parsed ? std::string() : parsed.Error();
}

// `extra` is pasted right after the first record, inside the same category's list, so it has to
// begin with a comma. Anything wrong in it is reported under Configs[0].Configs[1].
std::string OneSound(const std::string& sound, const std::string& extra = "") {
    return R"({"Configs":[{"Type":"Drift","Title":"t","Configs":[{"Id":0,"BikeName":"n","Sprite":"ui/panel","Sound":")" +
           sound + R"("})" + extra + "]}]}";
}

TEST(SoundCatalogue, ShippedCatalogueHasEveryCategoryWithSounds) {
    // Declared before the engine and so destroyed after it, which keeps the capture open for the
    // engine's whole life.
    engine::ScopedLogCapture log;
    engine::Engine e;
    GameScenes::RegisterAll(e);  // the templates other catalogues name
    auto all = ConfigCatalogue::LoadAll(e);
    ASSERT_TRUE(all) << all.Error();
    std::shared_ptr<const PlaySoundConfigCollection> board;
    // LoadAll returns collections of every kind under a common base, so the board is picked out by
    // its type.
    for (const auto& c : all.Value())
        if (auto found = std::dynamic_pointer_cast<const PlaySoundConfigCollection>(c)) board = found;
    ASSERT_TRUE(board);
    // Together with the loop below, this means one entry per category and no extras.
    ASSERT_EQ(board->Configs.size(), static_cast<std::size_t>(kPlaySoundModeTypeCount));
    for (int t = 0; t < kPlaySoundModeTypeCount; ++t) {
        const auto* list = board->GetConfigsList(static_cast<PlaySoundModeType>(t));
        ASSERT_NE(list, nullptr) << t;
        EXPECT_GE(list->size(), 2u) << t;
    }
}

// Each case breaks one rule and expects the path of the field at fault. A category may be given by
// name or number, so "Drift" followed by 0 counts as the same category twice.
TEST(SoundCatalogue, BadRecordsAreRefusedNamingTheField) {
    engine::ScopedLogCapture log;
    engine::Engine e;
    struct Case {
        std::string json;
        std::string error;
    };
    const Case cases[] = {
        {R"({"Configs":[{"Type":"Boat","Title":"t","Configs":[]}]})", "Configs[0].Type: not a sound category"},
        {R"({"Configs":[{"Type":9,"Title":"t","Configs":[]}]})", "Configs[0].Type: not a sound category"},
        {R"({"Configs":[{"Type":"Drift","Configs":[]}]})", "Configs[0].Title: missing"},
        {R"({"Configs":[{"Type":"Drift","Title":"t","Configs":[]},{"Type":0,"Title":"u","Configs":[]}]})",
         "Configs[1].Type: this category is listed twice"},
        {OneSound("click", R"(,{"Id":0,"BikeName":"m","Sprite":"ui/panel","Sound":"horn"})"),
         "Configs[0].Configs[1].Id: this id is listed twice in the category"},
        {R"({"Configs":[{"Type":"Drift","Title":"t","Configs":[{"Id":0,"BikeName":"n","Sprite":null,"Sound":"click"}]}]})",
         "Configs[0].Configs[0].Sprite: missing"},
        {R"({"Configs":[{"Type":"Drift","Title":"t","Configs":[{"Id":0,"BikeName":"n","Sprite":"ui/panel"}]}]})",
         "Configs[0].Configs[0].Sound: missing"},
        {OneSound("engine_idle"), "Configs[0].Configs[0].Sound: a board sound must play once"},
        {OneSound("nothing_here"), "Configs[0].Configs[0].Sound: no sound named"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(e, c.json);
        // Only part of the message is compared: the file, the field's path and the start of the
        // reason. What follows, such as the name of an unknown sound, is left open.
        EXPECT_NE(error.find(std::string(kFile) + ": " + c.error), std::string::npos) << c.json << "\n -> " << error;
    }
}

// A sound on the board may not also be used by the audio manager or by a car. The same parsed
// board is tested three times, while only its surroundings change.
TEST(SoundCatalogue, BoardSoundSharedWithAnotherUseIsRefused) {
    engine::ScopedLogCapture log;
    engine::Engine e;
    auto& assets = e.Service<engine::AssetDatabase>();
    auto board = ConfigCatalogue::Parse<PlaySoundConfigCollection>(e, kFile, OneSound("horn"));
    ASSERT_TRUE(board) << board.Error();
    // An empty string means no conflict. This first pass shows that "horn" is free before anything
    // else claims it.
    EXPECT_EQ(ConfigCatalogue::CheckBoardSoundsOwnTheirFiles(e, {board.Value()}), "");

    e.Service<engine::AudioManager>().RegisterSound("Horn", assets.FindSound("horn").Value());
    const std::string error = ConfigCatalogue::CheckBoardSoundsOwnTheirFiles(e, {board.Value()});
    EXPECT_NE(error.find("Configs[0].Configs[0].Sound: \"horn\" is also played elsewhere"), std::string::npos) << error;

    // Takes the audio manager's claim away again, so that the refusal below can only come from the
    // car.
    e.Service<engine::AudioManager>().RegisterSound("Horn", nullptr);
    auto car = std::make_shared<CarConfigCollection>();
    CarConfig carConfig;
    carConfig.HornSound = assets.FindSound("horn").Value();
    car->ListCars.push_back(carConfig);
    EXPECT_NE(ConfigCatalogue::CheckBoardSoundsOwnTheirFiles(e, {car, board.Value()}), "");
}

}  // namespace
