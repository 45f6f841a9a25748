/*
 * Checks how the notification configuration is read from JSON: which entry a lookup by kind
 * returns, which malformed entries are refused and with what message, and that the shipped file
 * covers the scheduled kinds. Small texts are built around one valid entry and pass through the
 * same catalogue parser as the shipped file.
 */
#include <gtest/gtest.h>

#include <set>

#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "engine/assets/asset_database.h"
#include "_FrameWork_Kelvo/Notifications/NotificationConfig.h"
#include "support/GameTestFixture.h"

namespace {

class NotificationConfigTest : public GameTest {
protected:
    engine::Result<std::shared_ptr<const NotificationConfig>> Parse(const std::string& text) {
        return ConfigCatalogue::Parse<NotificationConfig>(engine, "config/NotificationConfig.json", text);
    }
};

// One valid entry; the cases below break one thing each.
std::string Entry(const std::string& fields) {
    // `fields` has to start with a comma, since it is appended after the valid fields. A key
    // repeated there replaces the earlier one, so `, "notiType": 2` turns the entry into another
    // kind.
    return R"({"channelID": "daily", "channelName": "Daily", "channelDes": "Every day", "notiType": "DAILY_12_AM")" +
           fields + "}";
}

}  // namespace

TEST_F(NotificationConfigTest, FindsTheFirstEntryOfAKind) {
    // The first two entries have the same kind, so finding "daily" and not "second" proves that
    // the first one wins. The third gives its kind as the number 2, which reads as DAILY_9_PM.
    auto config = Parse(R"({"dataList": [)" + Entry(R"(, "smallIconName": "s", "virationPattern": [0, 250])") + "," +
                        Entry(R"(, "channelID": "second")") + "," + Entry(R"(, "channelID": "nine", "notiType": 2)") +
                        "]}");
    ASSERT_TRUE(config) << config.Error();
    const NotificationConfig& c = *config.Value();
    ASSERT_EQ(c.dataList.size(), 3u);
    ASSERT_NE(c.FindByType(NotiType::DAILY_12_AM), nullptr);
    EXPECT_EQ(c.FindByType(NotiType::DAILY_12_AM)->ChannelID(), "daily");
    EXPECT_EQ(c.FindByType(NotiType::DAILY_12_AM)->SmallIconName(), "s");
    EXPECT_EQ(c.FindByType(NotiType::DAILY_9_PM)->ChannelID(), "nine");
    EXPECT_EQ(c.FindByType(NotiType::WEEKEND_11AM), nullptr);
    // An empty configuration gives null as well, just like a kind without an entry.
    EXPECT_EQ(NotificationConfig{}.FindByType(NotiType::DAILY_12_AM), nullptr);
}

TEST_F(NotificationConfigTest, AnEntryWithoutItsChannelTextsIsRefused) {
    struct Case {
        std::string entry;
        std::string error;
    };
    // The cases for a missing field write out the whole object, because Entry supplies all the
    // required ones. A kind may be a name or a number, but 12 and 1.5 match none.
    // 18446744073709551615 is a valid JSON number that is too large for a pattern element.
    const Case cases[] = {
        {R"({"channelName": "Daily", "channelDes": "x", "notiType": 1})", "dataList[0].channelID: missing"},
        {Entry(R"(, "channelID": "")"), "dataList[0].channelID: must not be empty"},
        {Entry(R"(, "channelName": "")"), "dataList[0].channelName: must not be empty"},
        {R"({"channelID": "d", "channelName": "Daily", "notiType": 1})", "dataList[0].channelDes: missing"},
        {Entry(R"(, "channelDes": 3)"), "dataList[0].channelDes: expected text"},
        {Entry(R"(, "notiType": "WEEKLY")"), "dataList[0].notiType: not a notification kind"},
        {Entry(R"(, "notiType": 12)"), "dataList[0].notiType: not a notification kind"},
        {R"({"channelID": "d", "channelName": "Daily", "channelDes": "x"})", "dataList[0].notiType: missing"},
        {Entry(R"(, "canShowBadge": 1)"), "dataList[0].canShowBadge: expected true or false"},
        {Entry(R"(, "virationPattern": [1, "x"])"), "dataList[0].virationPattern: expected a list of whole numbers"},
        {Entry(R"(, "virationPattern": [0, 250.5])"), "dataList[0].virationPattern[1]: expected a whole number"},
        {Entry(R"(, "virationPattern": [18446744073709551615])"), "dataList[0].virationPattern[0]: number out of range"},
        {Entry(R"(, "notiType": 1.5)"), "dataList[0].notiType: not a notification kind"},
        {"7", "dataList[0]: expected an object"},
    };
    // Each bad entry stands alone in the list, which is why the messages name index 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto config = Parse(R"({"dataList": [)" + c.entry + "]}");
        ASSERT_FALSE(config);
        EXPECT_NE(config.Error().find(c.error), std::string::npos) << config.Error();
    }
    // The list itself is required too: an object in its place or no dataList at all is refused.
    EXPECT_FALSE(Parse(R"({"dataList": {}})"));
    EXPECT_FALSE(Parse("{}"));
}

TEST_F(NotificationConfigTest, TheShippedFileHasAChannelForEveryScheduledKind) {
    const std::string file = "config/NotificationConfig.json";
    auto json = engine.Service<engine::AssetDatabase>().LoadJson(file);
    ASSERT_TRUE(json) << json.Error();
    // The loaded file is turned back into text so that it meets the same checks as the
    // hand-written cases.
    auto parsed = ConfigCatalogue::Parse<NotificationConfig>(engine, file, json.Value().dump());
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto config = parsed.Value();
    // Collects the channels in a set, so two kinds sharing one channel would leave fewer than six
    // and fail the test.
    std::set<std::string> channels;
    for (NotiType kind : {NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, NotiType::WEEKEND_11AM, NotiType::WEEKEND_15PM,
                          NotiType::WEEKEND_19PM, NotiType::WEEKEND_22PM}) {
        const auto* entry = config->FindByType(kind);
        ASSERT_NE(entry, nullptr) << ToString(kind);
        channels.insert(entry->ChannelID());
    }
    EXPECT_EQ(channels.size(), 6u);
}
