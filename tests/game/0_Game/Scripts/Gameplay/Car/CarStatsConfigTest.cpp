/*
 * Feeds JSON text to the parser of the car stats and checks what comes out: four numbers on
 * success, or an error that names the file and the field. The texts are made from one valid object
 * in which a single field is swapped, so a refusal can be traced to that field.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "support/GameTestFixture.h"

namespace {

class CarStatsConfigTest : public GameTest {
protected:
    engine::Result<std::shared_ptr<const CarStatsConfig>> Stats(const std::string& text) {
        return ConfigCatalogue::Parse<CarStatsConfig>(engine, "config/CarStatsConfig.json", text);
    }
};

// Takes a field as "name": value, with the quotes, and replaces the whole pair up to the next
// comma or closing brace, which stays. The name must be one of the four in the base text; for an
// unknown one find gives npos and replace throws. An empty field returns the base text unchanged.
std::string With(const std::string& field) {
    std::string text = R"({"BaseFuelCapacity": 100, "BaseAccelerateRate": 20, "BaseMaxSpeed": 220, "BaseFuelConsumption": 2})";
    if (field.empty()) return text;
    const auto key = field.substr(0, field.find(':'));
    const auto at = text.find(key);
    const auto end = text.find_first_of(",}", at);
    return text.replace(at, end - at, field);
}

}  // namespace

TEST_F(CarStatsConfigTest, ReadsTheFourNumbers) {
    // Zero is the lowest consumption allowed, whereas the other three numbers must be above 0.
    auto stats = Stats(With(R"("BaseFuelConsumption": 0)"));
    ASSERT_TRUE(stats) << stats.Error();
    EXPECT_EQ(stats.Value()->BaseFuelCapacity, 100.f);
    EXPECT_EQ(stats.Value()->BaseAccelerateRate, 20.f);
    EXPECT_EQ(stats.Value()->BaseMaxSpeed, 220.f);
    EXPECT_EQ(stats.Value()->BaseFuelConsumption, 0.f);
}

TEST_F(CarStatsConfigTest, BadNumbersAreRefusedNamingTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The two large speeds fail differently: 1e7 is read but exceeds the limit of 1000000, while
    // 1e300 is already refused as a number.
    const Case cases[] = {
        {"[]", "expected an object"},
        {R"({"BaseAccelerateRate": 20, "BaseMaxSpeed": 220, "BaseFuelConsumption": 2})", "BaseFuelCapacity: missing"},
        {With(R"("BaseFuelCapacity": "full")"), "BaseFuelCapacity: expected a number"},
        {With(R"("BaseFuelCapacity": 0)"), "BaseFuelCapacity: expected a number above 0"},
        {With(R"("BaseAccelerateRate": -3)"), "BaseAccelerateRate: expected a number above 0"},
        {With(R"("BaseMaxSpeed": 1e7)"), "BaseMaxSpeed: expected a number above 0, at most 1000000"},
        {With(R"("BaseMaxSpeed": 1e300)"), "BaseMaxSpeed: number out of range"},
        {With(R"("BaseFuelConsumption": -0.5)"), "BaseFuelConsumption: expected a number from 0 to 1000000"},
        {With(R"("BaseMaxSpeed": null)"), "BaseMaxSpeed: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto stats = Stats(c.text);
        ASSERT_FALSE(stats);
        EXPECT_NE(stats.Error().find(c.error), std::string::npos) << stats.Error();
        // rfind with start position 0 can only match at the very beginning, so this checks that
        // the message opens with the path.
        EXPECT_EQ(stats.Error().rfind("config/CarStatsConfig.json: ", 0), 0u) << stats.Error();
    }
}
