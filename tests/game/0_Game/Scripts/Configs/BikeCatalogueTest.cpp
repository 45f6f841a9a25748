/*
 * Checks how the bike and background lists are read from JSON and which mistakes make the reader
 * refuse them. Most tests build a small text, parse it through ConfigCatalogue and compare either
 * the values or the exact error, which names the file, the entry and the field. Sprites, sounds
 * and prefabs are given by name and looked up while parsing, so the templates have to be
 * registered first. The last test loads the shipped files instead and checks facts about their
 * content.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"
#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/GameScenes.h"
#include "engine/core/template_registry.h"
#include "support/GameTestFixture.h"

namespace {

// Parse gets its text from the test; the path serves as the start of the expected error messages.
constexpr const char* kBikesFile = "config/BikeConfigCollection.json";
constexpr const char* kBackgroundsFile = "config/BackgroundConfigCollection.json";

class BikeCatalogueTest : public GameTest {
protected:
    void SetUp() override {
        // Has to run before any parse: "TrailRunner" in the sample bike is found by name among
        // these templates.
        GameScenes::RegisterAll(engine);  // the bike templates
        // Has a name but builds nothing, so looking it up succeeds and the later check for a bike
        // controller fails. An unknown name such as "Ghost" fails one step earlier, with a
        // different message.
        engine.Service<engine::TemplateRegistry>().Register("NoBike", engine::Template{"NoBike", {}});
    }

    engine::Result<std::shared_ptr<const BikeConfigCollection>> Bikes(const std::string& text) {
        return ConfigCatalogue::Parse<BikeConfigCollection>(engine, kBikesFile, text);
    }
    engine::Result<std::shared_ptr<const BackgroundConfigCollection>> Backgrounds(const std::string& text) {
        return ConfigCatalogue::Parse<BackgroundConfigCollection>(engine, kBackgroundsFile, text);
    }
};

// One valid bike; a case replaces or adds fields (a later key wins in the reader).
std::string Bike(const std::string& fields = "") {
    // The extra fields go in just before the closing brace and so must begin with a comma.
    // Bike(R"(, "Id": 0)") holds both "Id": 7 and "Id": 0, and the reader takes the 0.
    return R"({"Id": 7, "BikeName": "Test 250", "Price": 2000, "CylinderCapacity": 250, "FuelCapacity": 30,
               "Power": 25, "MaxSpeed": 100, "AccelerationValue": 10, "prefab": "TrailRunner",
               "Sprite": "ui/bike/bike_trail", "UpSound": "engine_up", "IdleSound": "engine_idle",
               "HighSound": "engine_high", "DownSound": "engine_down")" +
           fields + "}";
}

// The entries must already be joined by commas; an empty string gives an empty list.
std::string List(const std::string& entries) { return R"({"Configs": [)" + entries + "]}"; }

}  // namespace

TEST_F(BikeCatalogueTest, ReadsABikeWithEveryField) {
    // "Price": 2e3 and "Id": 1.0 have an exponent or a decimal point but are whole in value, so
    // they are accepted for integer fields. 2.5 is refused in the next test.
    auto bikes = Bikes(List(Bike(R"(, "Id": 0, "Price": 2e3)") + "," + Bike(R"(, "Id": 1.0, "IdleSound": null)")));
    ASSERT_TRUE(bikes) << bikes.Error();
    const BikeConfig* bike = bikes.Value()->GetBike(0);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->BikeName, "Test 250");
    EXPECT_EQ(bike->Price, 2000);  // a whole number however written
    EXPECT_EQ(bike->FuelCapacity, 30);
    EXPECT_FLOAT_EQ(bike->FuelConsumption(), 2.f);
    EXPECT_FLOAT_EQ(bike->MaxSpeed, 100.f);
    EXPECT_NE(bike->prefab, nullptr);
    EXPECT_NE(bike->UpSound, nullptr);
    EXPECT_EQ(bikes.Value()->GetBike(1)->IdleSound, nullptr);  // an engine without an idle sound idles quietly
    // An id that is not in the list gives null, not an error.
    EXPECT_EQ(bikes.Value()->GetBike(2), nullptr);
}

// The sample bike's id is 7, which alone would break the rule that ids start at 0. The expected
// messages therefore also show that a field's own error is reported before the ids are checked as
// a whole.
TEST_F(BikeCatalogueTest, ABadBikeRefusesTheStartNamingTheField) {
    struct Case {
        std::string fields;
        std::string error;
    };
    // Limits differ by field: a price may be 0, while capacity, speed and acceleration may not.
    // 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {R"(, "FuelCapacity": 0)", "Configs[0].FuelCapacity: must be above 0"},
        {R"(, "FuelCapacity": -5)", "Configs[0].FuelCapacity: must be above 0"},
        {R"(, "FuelCapacity": 2.5)", "Configs[0].FuelCapacity: expected a whole number"},
        {R"(, "MaxSpeed": 0)", "Configs[0].MaxSpeed: must be above 0"},
        {R"(, "MaxSpeed": 1e39)", "Configs[0].MaxSpeed: number out of range"},
        {R"(, "MaxSpeed": "fast")", "Configs[0].MaxSpeed: expected a number"},
        {R"(, "AccelerationValue": -1)", "Configs[0].AccelerationValue: must be above 0"},
        {R"(, "Price": -1)", "Configs[0].Price: must be 0 or more"},
        {R"(, "UpSound": null)", "Configs[0].UpSound: the up sound needs at least one clip"},
        {R"(, "UpSound": "nothing")", "Configs[0].UpSound: no sound named \"nothing\""},
        {R"(, "prefab": "Ghost")", "Configs[0].prefab: no template named \"Ghost\""},
        {R"(, "prefab": null)", "Configs[0].prefab: missing"},
        {R"(, "Sprite": null)", "Configs[0].Sprite: missing"},
        {R"(, "prefab": "NoBike")", "Configs[0].prefab: the template has no bike controller on its root"},
        {R"(, "BikeName": 3)", "Configs[0].BikeName: expected text"},
        {R"(, "Sprite": "nowhere")", "Configs[0].Sprite: no picture named \"nowhere\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        auto bikes = Bikes(List(Bike(c.fields)));
        ASSERT_FALSE(bikes);
        EXPECT_EQ(bikes.Error(), std::string(kBikesFile) + ": " + c.error);
    }
    // Both entries have id 7. The error points at the second one, and the repetition is reported
    // ahead of the 0 to 1 range that 7 breaks too.
    auto twice = Bikes(List(Bike() + "," + Bike()));
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.Error(), std::string(kBikesFile) + ": Configs[1].Id: this id is listed twice");
    // An object where the list should be is refused as well.
    EXPECT_FALSE(Bikes(R"({"Configs": {}})"));
}

TEST_F(BikeCatalogueTest, BikeIdsRunFromZeroOnePerBike) {
    struct Case {
        std::vector<int> ids;
        std::string error;  // empty: read
    };
    // With n bikes the ids have to be 0 to n - 1 in any order. For {0, 2} there are two bikes, so
    // the range is 0 to 1 and the entry at index 1 is the one at fault. An empty list is accepted.
    const Case cases[] = {
        {{}, ""},
        {{2, 0, 1}, ""},
        {{1}, "Configs[0].Id: the bike ids must run from 0 to 0, one per bike"},
        {{0, 2}, "Configs[1].Id: the bike ids must run from 0 to 1, one per bike"},
        {{-1, 0}, "Configs[0].Id: the bike ids must run from 0 to 1, one per bike"},
    };
    for (const auto& c : cases) {
        std::string entries;
        // The comma is chosen while entries is still as the last round left it, so the first bike
        // gets none.
        for (int id : c.ids) entries += (entries.empty() ? "" : ",") + Bike(R"(, "Id": )" + std::to_string(id));
        SCOPED_TRACE(entries);
        auto bikes = Bikes(List(entries));
        if (c.error.empty()) {
            EXPECT_TRUE(bikes) << bikes.Error();
        } else {
            ASSERT_FALSE(bikes);
            EXPECT_EQ(bikes.Error(), std::string(kBikesFile) + ": " + c.error);
        }
    }
}

TEST_F(BikeCatalogueTest, ATemplateMissingAStateIsRefused) {
    auto& templates = engine.Service<engine::TemplateRegistry>();
    const auto full = templates.Find("TrailRunner");
    ASSERT_NE(full, nullptr);
    // The real template with its brake state taken away.
    templates.Register("NoBrake", engine::Template{"Bike", [full](engine::GameObject& root) {
                                                       // Runs only when the parser builds the template to
                                                       // check it. It makes the complete bike first and
                                                       // then removes one state, so the missing state is
                                                       // the only thing left to complain about.
                                                       full->build(root);
                                                       auto& states = root.GetComponent<BikeController>()->_states;
                                                       std::erase_if(states, [](const engine::Ref<BikeState>& s) {
                                                           return s.Get()->Key == BikeStateKey::Brake;
                                                       });
                                                   }});
    auto bikes = Bikes(List(Bike(R"(, "prefab": "NoBrake")")));
    ASSERT_FALSE(bikes);
    EXPECT_EQ(bikes.Error(), std::string(kBikesFile) + ": Configs[0].prefab: the template has no Brake state");
    // The states can be checked only on a built bike, so the parser makes one in this engine and
    // must destroy it even when it refuses the file.
    EXPECT_EQ(engine.FindObjectOfType<BikeController>(true), nullptr) << "the check leaves no bike behind";
}

TEST_F(BikeCatalogueTest, BackgroundsNeedTheDefaultAndDistinctIds) {
    // Unlike bike ids, background ids may have gaps: 0 and 3 are fine, and asking for 1 gives
    // null.
    auto ok = Backgrounds(R"({"Configs": [{"Id": 0, "Sprite": "ui/background"}, {"Id": 3, "Sprite": "ui/panel"}]})");
    ASSERT_TRUE(ok) << ok.Error();
    EXPECT_NE(ok.Value()->GetBackground(3), nullptr);
    EXPECT_EQ(ok.Value()->GetBackground(1), nullptr);
    // Id 0 has to be present, so an empty list is refused here although an empty bike list is not.
    // A sprite left out and a sprite set to null give the same error.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Configs": [{"Id": 1, "Sprite": "ui/background"}]})", "Configs: no background with id 0 (the default)"},
        {R"({"Configs": [{"Id": 0, "Sprite": "ui/background"}, {"Id": 0, "Sprite": "ui/panel"}]})",
         "Configs[1].Id: this id is listed twice"},
        {R"({"Configs": [{"Id": 0}]})", "Configs[0].Sprite: missing"},
        {R"({"Configs": [{"Id": 0, "Sprite": null}]})", "Configs[0].Sprite: missing"},
        {R"({"Configs": []})", "Configs: no background with id 0 (the default)"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        auto backgrounds = Backgrounds(text);
        ASSERT_FALSE(backgrounds);
        EXPECT_EQ(backgrounds.Error(), std::string(kBackgroundsFile) + ": " + error);
    }
}

TEST_F(BikeCatalogueTest, TheShippedBikesIncludeAnAffordableOneAndTheWorkedExample) {
    // Loads every collection at once, so a mistake in any of the shipped files stops the test here
    // with its message.
    auto all = ConfigCatalogue::LoadAll(engine);
    ASSERT_TRUE(all) << all.Error();
    std::shared_ptr<const BikeConfigCollection> bikes;
    for (const auto& c : all.Value())
        if (c->ID() == BikeConfigCollection::kClassName) bikes = std::dynamic_pointer_cast<const BikeConfigCollection>(c);
    // Still null if no collection had the bikes' id, or if the one that did was of another type.
    ASSERT_NE(bikes, nullptr);
    bool affordable = false, example = false;
    for (const BikeConfig& bike : bikes->Configs) {
        affordable = affordable || bike.Price <= 2000;
        // All three values must belong to the same bike; they match the sample bike above. 100 and
        // 10 are exact as floats, so comparing with == is sound.
        example = example || (bike.MaxSpeed == 100.f && bike.AccelerationValue == 10.f && bike.FuelCapacity == 30);
    }
    EXPECT_TRUE(affordable);
    EXPECT_TRUE(example);
}
