/*
 * Checks how the car catalogue and single numbers are read from JSON, and how problems are worded.
 * Cars parses a text as if it were the car file, and Car supplies one valid record that a test
 * then spoils by adding fields. Numbers tests ConfigReader by itself, without a catalogue.
 * Messages are expected to name the file, the place in the list and the field, so that someone
 * editing the JSON can find the spot.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "2_Toolkit/Database/ConfigReader.h"
#include "Scenes/GameScenes.h"
#include "engine/core/template_registry.h"
#include "engine/platform/format.h"
#include "support/GameTestFixture.h"

namespace {

class ConfigCatalogueTest : public GameTest {
protected:
    // Car names these two templates, so they must be registered before a text is parsed, or even a
    // valid car would be refused.
    void SetUp() override {
        auto& templates = engine.Service<engine::TemplateRegistry>();
        templates.Register("CarModel", engine::Template{"CarModel", {}});
        templates.Register("Wheel", engine::Template{"Wheel", {}});
    }

    // The file name is fixed here because it becomes the start of every error message.
    engine::Result<std::shared_ptr<const CarConfigCollection>> Cars(const std::string& text) {
        return ConfigCatalogue::Parse<CarConfigCollection>(engine, "config/CarConfigCollection.json", text);
    }
};

// One valid car; the cases below break one thing each.
std::string Car(const std::string& fields) {
    return R"({"id": "Tesla", "info": {"carName": "Model T"}, "spriteCarReviewGarage": "ui/panel",
               "goModelCar": "CarModel", "goSteering": "Wheel", "HornSound": "horn_low",
               "StartEngineSound": "car_start")" + fields + "}";
}

// The number `json` as the field "n" read as an int and as a float: the value, or the problem.
std::pair<std::string, std::string> Numbers(engine::Engine& engine, const std::string& json) {
    const auto field = nlohmann::json::parse(R"({"n": )" + json + "}");
    ConfigReader asInt(engine, "f"), asFloat(engine, "f");
    int whole = 0;
    float number = 0.f;
    asInt.Int(field, "n", whole);
    asFloat.Float(field, "n", number);
    return {asInt.Ok() ? std::to_string(whole) : asInt.Error(), asFloat.Ok() ? engine::FormatFloat(number) : asFloat.Error()};
}

}  // namespace

// Reads two cars, the second with its id given as the number 2.0, which is accepted because its
// value is whole. GetConfig looks up by type and GetItem by position; both give null when nothing
// matches.
TEST_F(ConfigCatalogueTest, ReadsAValidCatalogue) {
    auto cars = Cars(R"({"ListCars": [)" + Car(R"(, "isUnlocked": true)") + "," + Car(R"(, "id": 2.0)") + "]}");
    ASSERT_TRUE(cars) << cars.Error();
    ASSERT_EQ(cars.Value()->GetCount(), 2);
    const CarConfig* tesla = cars.Value()->GetConfig(CarType::Tesla);
    ASSERT_NE(tesla, nullptr);
    EXPECT_TRUE(tesla->isUnlocked);
    EXPECT_TRUE(tesla->canChangeColor);  // the constructed value stands when absent
    EXPECT_EQ(tesla->info.carName, "Model T");
    EXPECT_NE(tesla->spriteCarReviewGarage, nullptr);
    EXPECT_NE(tesla->goModelCar, nullptr);
    EXPECT_EQ(cars.Value()->GetItem(1)->id, CarType::Laferarri);
    EXPECT_EQ(cars.Value()->GetConfig(CarType::None), nullptr);
    EXPECT_EQ(cars.Value()->GetItem(2), nullptr);
}

// Each text has one problem to be reported, from broken JSON down to a single field. Where several
// fields are absent, as in the car with only an id, a picture and a model, the message expected is
// the one for info.
TEST_F(ConfigCatalogueTest, ABadFileOrFieldNamesBoth) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{not json", "config/CarConfigCollection.json: not JSON"},
        {"{}", "config/CarConfigCollection.json: ListCars: missing"},
        {R"({"ListCars": {}})", "ListCars: expected a list"},
        {R"({"ListCars": [)" + Car(R"(, "id": "Batmobile")") + "]}", "ListCars[0].id: not a car type"},
        {R"({"ListCars": [{"id": 14}]})", "ListCars[0].id: not a car type"},
        {R"({"ListCars": [)" + Car("") + "," + Car("") + "]}", "ListCars[1].id: this car is listed twice"},
        {R"({"ListCars": [{"id": 1, "spriteCarReviewGarage": "ui/panel", "goModelCar": "CarModel"}]})",
         "ListCars[0].info: missing"},
        {R"({"ListCars": [)" + Car(R"(, "info": {"carName": 5})") + "]}", "ListCars[0].info.carName: expected text"},
        {R"({"ListCars": [)" + Car(R"(, "isUnlocked": "yes")") + "]}", "ListCars[0].isUnlocked: expected true or false"},
        {R"({"ListCars": [)" + Car(R"(, "spriteCarReviewGarage": "nowhere")") + "]}",
         "ListCars[0].spriteCarReviewGarage: no picture named \"nowhere\""},
        {R"({"ListCars": [{"id": 1, "info": {"carName": "x"}, "goModelCar": "CarModel"}]})",
         "ListCars[0].spriteCarReviewGarage: missing"},
        {R"({"ListCars": [)" + Car(R"(, "goModelCar": "Ghost")") + "]}", "ListCars[0].goModelCar: no template named \"Ghost\""},
        {R"({"ListCars": [)" + Car(R"(, "id": 2.5)") + "]}", "ListCars[0].id: not a car type"},
        {R"({"ListCars": [)" + Car(R"(, "id": 18446744073709551615)") + "]}", "ListCars[0].id: not a car type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto cars = Cars(c.text);
        ASSERT_FALSE(cars);
        // The expected text may stand anywhere in the message, so most cases leave out the file
        // name.
        EXPECT_NE(cars.Error().find(c.error), std::string::npos) << cars.Error();
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the file name, also for cases that do not spell it out.
        EXPECT_EQ(cars.Error().rfind("config/CarConfigCollection.json", 0), 0u) << cars.Error();
    }
}

// Reads the real files instead of test texts, so a mistake made while editing the game's data
// shows up here.
TEST_F(ConfigCatalogueTest, TheShippedCatalogueLoadsWhole) {
    GameScenes::RegisterAll(engine);  // the templates the catalogue names, as at start-up
    auto all = ConfigCatalogue::LoadAll(engine);
    ASSERT_TRUE(all) << all.Error();
    // Every car can be driven: a wheel, a horn and an engine start.
    for (const auto& collection : all.Value())
        if (auto cars = std::dynamic_pointer_cast<const CarConfigCollection>(collection)) {
            // CarType::None comes after the real cars, so its number is how many there are. As
            // repeated ids are refused, a matching count means no car was left out.
            EXPECT_EQ(cars->GetCount(), static_cast<int>(CarType::None));
            for (const CarConfig& car : cars->ListCars) {
                SCOPED_TRACE(CarTypeName(car.id));
                EXPECT_NE(car.goSteering, nullptr);
                EXPECT_NE(car.HornSound, nullptr);
                EXPECT_NE(car.StartEngineSound, nullptr);
            }
        }
}

// Everything a car is shown, built and driven with is required: absent, null and "" are
// all missing, named by the car's place and the field.
TEST_F(ConfigCatalogueTest, EveryReferenceACarUsesIsRequired) {
    for (const char* field : {"spriteCarReviewGarage", "goModelCar", "goSteering", "HornSound", "StartEngineSound"}) {
        // Both values are tried on the second of two cars, to show that the index in the message
        // follows the car at fault.
        for (const char* value : {"null", "\"\""}) {
            SCOPED_TRACE(std::string(field) + " = " + value);
            // The id is set to 1 because two cars with the same id would be refused for that
            // instead. For goSteering and null the added text is `, "id": 1, "goSteering": null`.
            auto cars = Cars(R"({"ListCars": [)" + Car("") + "," + Car(", \"id\": 1, \"" + std::string(field) + "\": " + value) +
                             "]}");
            ASSERT_FALSE(cars);
            EXPECT_EQ(cars.Error(), "config/CarConfigCollection.json: ListCars[1]." + std::string(field) + ": missing");
        }
        // Car can replace a field but not leave one out, so for the absent case the text is
        // parsed, the field is erased and the result is written out again.
        auto json = nlohmann::json::parse(R"({"ListCars": [)" + Car("") + "]}");
        json["ListCars"][0].erase(field);
        auto absent = Cars(json.dump());
        ASSERT_FALSE(absent);
        // The whole message is compared, and as there is just one car here the index is 0.
        EXPECT_EQ(absent.Error(), "config/CarConfigCollection.json: ListCars[0]." + std::string(field) + ": missing");
    }
}

// Reads each number both ways. The int reader accepts any spelling of a whole value within the int
// range, such as 1e3 or 3.0, and tells a fraction apart from a number that is too large.
TEST_F(ConfigCatalogueTest, NumbersAsWholeNumbersAndFloats) {
    struct Case {
        const char* json;
        std::string asInt;
        std::string asFloat;
    };
    // A value that is not a number at all gets the same message from the int reader as a fraction
    // does.
    const std::string fraction = "f: n: expected a whole number", range = "f: n: number out of range";
    // The int limits are tried from both sides: -2147483648 is accepted, while -2147483649.0 and
    // 2147483648 are out of range. As floats these are fine, but 1e39 is above the largest float,
    // about 3.4e38, so both readers refuse it. Negative zero becomes plain 0 as an int and keeps
    // its sign as a float.
    const Case cases[] = {
        {"3", "3", "3"},
        {"3.0", "3", "3"},
        {"1e3", "1000", "1000"},
        {"-0.0", "0", "-0"},
        {"-2147483648", "-2147483648", "-2.1474836E+09"},
        {"2.5", fraction, "2.5"},
        {"-1e-9", fraction, "-1E-09"},
        {"2147483648", range, "2.1474836E+09"},
        {"-2147483649.0", range, "-2.1474836E+09"},
        {"18446744073709551615", range, "1.8446744E+19"},  // once read as -1
        {"1e39", range, range},
        {"\"3\"", fraction, "f: n: expected a number"},
        {"true", fraction, "f: n: expected a number"},
        {"null", fraction, "f: n: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto [asInt, asFloat] = Numbers(engine, c.json);
        EXPECT_EQ(asInt, c.asInt);
        EXPECT_EQ(asFloat, c.asFloat);
    }
}
