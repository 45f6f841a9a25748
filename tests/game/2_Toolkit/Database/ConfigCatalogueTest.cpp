#include <gtest/gtest.h>

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/GameScenes.h"
#include "engine/core/template_registry.h"
#include "support/GameTestFixture.h"

namespace {

class ConfigCatalogueTest : public GameTest {
protected:
    void SetUp() override { engine.Service<engine::TemplateRegistry>().Register("CarModel", engine::Template{"CarModel", {}}); }

    engine::Result<std::shared_ptr<const CarConfigCollection>> Cars(const std::string& text) {
        return ConfigCatalogue::Parse<CarConfigCollection>(engine, "config/CarConfigCollection.json", text);
    }
};

// One valid car; the cases below break one thing each.
std::string Car(const std::string& fields) {
    return R"({"id": "Tesla", "info": {"carName": "Model T"}, "spriteCarReviewGarage": "ui/panel",
               "goModelCar": "CarModel")" + fields + "}";
}

}  // namespace

TEST_F(ConfigCatalogueTest, ReadsAValidCatalogue) {
    auto cars = Cars(R"({"ListCars": [)" + Car(R"(, "isUnlocked": true)") + "," +
                     R"({"id": 2, "info": {"carName": "Red"}, "spriteCarReviewGarage": "ui/panel", "goModelCar": "CarModel"}]})");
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto cars = Cars(c.text);
        ASSERT_FALSE(cars);
        EXPECT_NE(cars.Error().find(c.error), std::string::npos) << cars.Error();
        EXPECT_EQ(cars.Error().rfind("config/CarConfigCollection.json", 0), 0u) << cars.Error();
    }
}

TEST_F(ConfigCatalogueTest, TheShippedCatalogueLoadsWhole) {
    GameScenes::RegisterAll(engine);  // the templates the catalogue names, as at start-up
    auto all = ConfigCatalogue::LoadAll(engine);
    ASSERT_TRUE(all) << all.Error();
    // Every car can be driven: a wheel, a horn and an engine start.
    for (const auto& collection : all.Value())
        if (auto cars = std::dynamic_pointer_cast<const CarConfigCollection>(collection)) {
            EXPECT_EQ(cars->GetCount(), static_cast<int>(CarType::None));
            for (const CarConfig& car : cars->ListCars) {
                SCOPED_TRACE(CarTypeName(car.id));
                EXPECT_NE(car.goSteering, nullptr);
                EXPECT_NE(car.HornSound, nullptr);
                EXPECT_NE(car.StartEngineSound, nullptr);
            }
        }
}
