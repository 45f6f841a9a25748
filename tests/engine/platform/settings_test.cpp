/*
 * Checks how JSON text becomes flat settings with dotted keys, how typed reads fall back to a
 * default, and what reaches the log and error messages. Most tests parse the shared sample through
 * Load and query the result; the file tests write small inputs into a temporary folder first. The
 * last test makes a Settings object current for a scope and follows its values into AppInfo.
 * Values marked SECRET stand for content that must not appear in logs or errors.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/app_info.h"
#include "engine/platform/log.h"
#include "temp_dir.h"

namespace engine {
namespace {

// The numbers sit on either side of conversion limits: 3000000000 is above INT_MAX (2147483647),
// and 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer. The literal key
// "dup.key" and the nested "dup" object flatten to the same dotted key.
constexpr const char* kText = R"({
  "ads": {"interstitial_unit": "SECRET-UNIT-123", "enabled": true, "frequency": 3,
          "nested": {"deeper": {"ratio": 0.25}}},
  "app": {"identifier": "com.example.bikes", "product_name": "Bike Fun"},
  "speed": 2.5,
  "big": 3000000000,
  "huge": 18446744073709551615,
  "list": [1, 2],
  "nothing": null,
  "dup.key": 1,
  "dup": {"key": 2}
})";

// Keeps the expected warnings about the sample's unsupported keys out of the test output.
class SettingsTest : public ::testing::Test {
    ScopedLogCapture quiet_;
};

// ASSERT_ macros work only in functions returning void, so the parse result is checked with
// EXPECT_ here.
Settings Load() {
    Result<Settings> result = Settings::Parse(kText, "test.json");
    EXPECT_TRUE(result.IsOk()) << result.Error();
    return std::move(result).Value();
}

TEST_F(SettingsTest, NestedObjectsReadWithDottedKeys) {
    const Settings s = Load();
    EXPECT_EQ(s.GetString("ads.interstitial_unit"), "SECRET-UNIT-123");
    EXPECT_TRUE(s.GetBool("ads.enabled"));
    EXPECT_EQ(s.GetInt("ads.frequency"), 3);
    // 0.25 is a power of two and exact in binary, so comparing floats with equality is sound.
    EXPECT_EQ(s.GetFloat("ads.nested.deeper.ratio"), 0.25f);
    EXPECT_TRUE(s.Has("ads.nested.deeper.ratio"));
    // Only leaf values become keys; the objects on the way to them do not.
    EXPECT_FALSE(s.Has("ads.nested"));
    EXPECT_FALSE(s.Has("ads"));
}

TEST_F(SettingsTest, WrongKindOrRangeGivesTheDefault) {
    const Settings s = Load();
    struct Case {
        bool same;
        const char* what;
    };
    // Each comparison runs while the array is built, and the loop then reports failures by name.
    // Defaults such as -1 and "d" differ from the stored values, so a wrong conversion shows up.
    // 3e9 is exact as a float, but 2^64 - 1 rounds to about 1.845e19, hence the looser check
    // against 1.8e19.
    const Case cases[] = {
        {s.GetInt("speed", -1) == -1, "fraction as int"},
        {s.GetFloat("ads.frequency", -1) == 3.0f, "int as float"},
        {s.GetInt("big", -1) == -1, "beyond int range"},
        {s.GetFloat("big", -1) == 3e9f, "big int as float"},
        {s.GetFloat("huge", -1) > 1.8e19f, "huge unsigned as float"},
        {s.GetString("ads.enabled", "d") == "d", "bool as string"},
        {s.GetBool("ads.frequency", false) == false, "int as bool"},
        {s.GetString("missing", "d") == "d", "missing string"},
        {s.GetBool("missing", true) == true, "missing bool"},
        {!s.Has("list") && !s.Has("nothing"), "arrays and nulls are skipped"},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.same) << c.what;
}

TEST_F(SettingsTest, LogsKeysButNeverValues) {
    // This capture must be open before Load, because the warnings are written during parsing.
    ScopedLogCapture log;
    const Settings s = Load();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"list\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"nothing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"dup.key\""));
    EXPECT_FALSE(log.ContainsText("SECRET"));
    // A clash is warned about but the key stays readable; which of the two values is kept is left
    // open here.
    EXPECT_TRUE(s.Has("dup.key"));
}

TEST_F(SettingsTest, LoadErrorsNameTheFileAndHideItsContent) {
    test::TempDir dir;
    // The stream is a temporary that closes at the end of its statement, so the content is on disk
    // before the path is returned.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.Path() / name, std::ios::binary) << text;
        return dir.Path() / name;
    };
    struct Case {
        std::filesystem::path path;
        const char* fragment;
    };
    // The broken text lacks its last brace, so the parser has already read SECRET-KEY when it
    // fails, which makes it a real test of hiding content. The last case passes the folder itself,
    // a path that exists but is not a file.
    const Case cases[] = {
        {dir.Path() / "missing.json", "missing"},
        {write("broken.json", R"({"ads": {"key": "SECRET-KEY" })"), "not valid JSON"},
        {write("array.json", "[1]"), "does not hold a JSON object"},
        {write("empty.json", ""), "not valid JSON"},
        {dir.Path(), "not a readable file"},
    };
    for (const Case& c : cases) {
        const Result<Settings> result = Settings::LoadFile(c.path);
        ASSERT_FALSE(result.IsOk()) << c.path;
        EXPECT_NE(result.Error().find(c.path.string()), std::string::npos) << result.Error();
        EXPECT_NE(result.Error().find(c.fragment), std::string::npos) << result.Error();
        EXPECT_EQ(result.Error().find("SECRET"), std::string::npos) << result.Error();
    }
    const Result<Settings> good = Settings::LoadFile(write("good.json", R"({"a": {"b": "c"}})"));
    ASSERT_TRUE(good.IsOk()) << good.Error();
    EXPECT_EQ(good.Value().GetString("a.b"), "c");
}

TEST_F(SettingsTest, AppInfoComesFromCurrentSettingsWithDefaults) {
    EXPECT_EQ(AppInfo::Current().Identifier(), "com.vehicle.simulator");
    EXPECT_EQ(AppInfo::Current().ProductName(), "Vehicle Simulator");
    // Declared outside the block so that the settings outlive the scope that makes them current.
    const Settings s = Load();
    {
        ScopedSettings use(s);
        EXPECT_EQ(Settings::Current().GetInt("ads.frequency"), 3);
        EXPECT_EQ(AppInfo::Current().Identifier(), "com.example.bikes");
        EXPECT_EQ(AppInfo::Current().ProductName(), "Bike Fun");
    }
    // Leaving the block must put the previous settings back, and those have no ads keys.
    EXPECT_FALSE(Settings::Current().Has("ads.frequency"));

    const Result<Settings> blank = Settings::Parse(R"({"app": {"identifier": ""}})", "blank");
    ASSERT_TRUE(blank.IsOk());
    // FromSettings reads the object it is given, so no ScopedSettings is needed here.
    EXPECT_EQ(AppInfo::FromSettings(blank.Value()).Identifier(), AppInfo::kDefaultIdentifier);
}

}  // namespace
}  // namespace engine
