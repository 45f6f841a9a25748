/*
 * Checks the format test for ad unit ids and the settings lookup built on it. The lookup returns
 * the configured text even when it is malformed, and reports problems by settings key so that the
 * id stays out of the log.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/ad_unit_id.h"

TEST(AdUnitIdTest, AcceptsOnlyThePublisherSlashUnitForm) {
    struct Case {
        const char* id;
        bool ok;
    };
    // The fourth row has 15 digits before the slash and 11 after, the same total length as a good
    // id with 16 and 10, so a check on length alone would let it pass.
    const Case cases[] = {
        {"ca-app-pub-0000000000000000/0000000000", true},
        {"ca-app-pub-1234567890123456/9876543210", true},
        {"ca-app-pub-0000000000000000~0000000000", false},  // an app id, not a unit
        {"ca-app-pub-000000000000000/00000000000", false},
        {"ca-app-pub-000000000000000a/0000000000", false},
        {"xx-app-pub-0000000000000000/0000000000", false},
        {"ca-app-pub-0000000000000000/00000000000", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsWellFormedAdUnitId(c.id), c.ok) << c.id;
}

TEST(AdUnitIdTest, ProblemsNameTheKeyButNeverTheValue) {
    engine::ScopedLogCapture log;
    const auto parsed =
        engine::Settings::Parse(R"({"ads": {"good": "ca-app-pub-1111111111111111/2222222222", "bad": "secret-77"}})", "t");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(engine::AdUnitIdSetting(parsed.Value(), "ads.good"), "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(engine::AdUnitIdSetting(parsed.Value(), "ads.bad"), "secret-77");
    EXPECT_EQ(engine::AdUnitIdSetting(parsed.Value(), "ads.none"), "");
    // One error for the malformed value and one for the missing key, which gives an empty string.
    // The good id logs none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsText("ads.bad"));
    EXPECT_FALSE(log.ContainsText("secret-77"));
    EXPECT_FALSE(log.ContainsText("1111111111111111"));
}
