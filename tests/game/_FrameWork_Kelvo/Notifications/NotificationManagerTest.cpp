/*
 * Checks the monthly planning of reminders: on its first frame NotificationManager compares the
 * clock with the month and year in the preferences, and if a new month has begun it schedules the
 * rest of that month and stores the month. Weekdays get reminders at 12:00 and 21:00, weekend days
 * at 11:00, 15:00, 19:00 and 22:00. Clock, configuration and texts must be in place before that
 * frame. The tests read the result from the local notification service, which outlives a manager,
 * so a restart can be played by destroying one and launching another.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "_FrameWork_Kelvo/Notifications/NotificationManager.h"
#include "engine/core/local_clock.h"
#include "engine/services/notifications/local_notifications.h"
#include "support/GameTestFixture.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::LocalDateTime;

// One channel per scheduled kind, named after the kind.
std::string ConfigText(const std::vector<std::string>& kinds) {
    // Channel ID and kind are the same string, so a test can tell from a reminder's channel which
    // kind produced it.
    std::string list;
    for (const auto& kind : kinds) {
        if (!list.empty()) list += ",";
        list += R"({"channelID": ")" + kind + R"(", "channelName": "n", "channelDes": "d", "smallIconName": "small",)"
                R"( "largeIconName": "large", "notiType": ")" + kind + R"("})";
    }
    return R"({"dataList": [)" + list + "]}";
}

const std::vector<std::string> kAllKinds{"DAILY_12_AM",  "DAILY_9_PM",   "WEEKEND_11AM",
                                         "WEEKEND_15PM", "WEEKEND_19PM", "WEEKEND_22PM"};

class NotificationManagerTest : public GameTest {
protected:
    NotificationManagerTest() { InstallService(); }

    // Starts over with a service that holds no reminders and points `service` at it. `launchedBy`
    // stands for the notification the app was opened from; left empty, the app was opened
    // normally.
    void InstallService(std::optional<int> launchedBy = {}) {
        service = &engine::NotificationService::Install<engine::LocalNotifications>(engine, std::filesystem::path{},
                                                                                   launchedBy);
    }

    // A launch at `when`: a kept object with the manager, then its first frame.
    NotificationManager& Launch(const LocalDateTime& when, const std::vector<std::string>& kinds = kAllKinds) {
        // The clock has to be set before the frame below, because that is when the manager plans
        // the month.
        engine::LocalClock::Of(engine).Set(when);
        auto parsed = ConfigCatalogue::Parse<NotificationConfig>(engine, "test", ConfigText(kinds));
        EXPECT_TRUE(parsed) << parsed.Error();
        engine::GameObject* kept = engine.CreateGameObject("GameSystems");
        NotificationManager& manager = *kept->AddComponent<NotificationManager>();
        // Assigned between adding the component and the first frame; any later and the planning
        // would find neither configuration nor texts.
        manager.data = parsed.Value();
        manager.contents = {"one", "two", "three"};
        Frames(1);
        return manager;
    }

    // The keys have to match the manager's exactly, odd spelling included.
    void Stored(int month, int year) {
        prefs.SetInt("monthNoti", month);
        prefs.SetInt("YeahNoti", year);
    }

    std::vector<engine::ScheduledNotification> Scheduled() const { return service->Notifications(); }
    // Keeps the service's order, which the tests rely on when they take the front as the earliest
    // reminder.
    std::vector<std::string> Times() const {
        std::vector<std::string> times;
        for (const auto& s : Scheduled()) times.push_back(s.notification.deliveryTime.ToString());
        return times;
    }

    engine::LocalNotifications* service = nullptr;
};

}  // namespace

// On Wednesday 10 March 2021 at 14:30 one reminder is left for the day. After it come 15 weekdays
// with two each and 6 weekend days with four each: 1 + 30 + 24 = 55.
TEST_F(NotificationManagerTest, TheWorkedMonthFromWednesdayAfternoon) {
    Launch({2021, 3, 10, 14, 30, 0});
    EXPECT_EQ(prefs.GetInt("monthNoti"), 3);
    EXPECT_EQ(prefs.GetInt("YeahNoti"), 2021);
    const auto times = Times();
    ASSERT_EQ(times.size(), 55u);
    EXPECT_EQ(times.front(), "2021-03-10T21:00:00");  // only the evening one today
    EXPECT_EQ(std::vector<std::string>(times.begin() + 1, times.begin() + 3),
              (std::vector<std::string>{"2021-03-11T12:00:00", "2021-03-11T21:00:00"}));
    // Positions 1 to 4 belong to Thursday and Friday, so the four weekend times of Saturday the
    // 13th start at position 5.
    EXPECT_EQ(std::vector<std::string>(times.begin() + 5, times.begin() + 9),
              (std::vector<std::string>{"2021-03-13T11:00:00", "2021-03-13T15:00:00", "2021-03-13T19:00:00",
                                        "2021-03-13T22:00:00"}));
    EXPECT_EQ(times.back(), "2021-03-31T21:00:00");
    const std::map<int, std::string> channelByHour{{12, "DAILY_12_AM"},  {21, "DAILY_9_PM"},   {11, "WEEKEND_11AM"},
                                                   {15, "WEEKEND_15PM"}, {19, "WEEKEND_19PM"}, {22, "WEEKEND_22PM"}};
    for (const auto& s : Scheduled()) {
        const auto& n = s.notification;
        EXPECT_EQ(n.deliveryTime.month, 3);
        EXPECT_EQ(n.title, "Vehicle Simulator");
        EXPECT_TRUE(n.body == "one" || n.body == "two" || n.body == "three") << n.body;
        EXPECT_EQ(n.group, channelByHour.at(n.deliveryTime.hour));
        EXPECT_EQ(n.smallIcon, "small");
        EXPECT_EQ(n.largeIcon, "large");
        EXPECT_FALSE(n.badgeNumber.has_value());
        const int w = n.deliveryTime.DayOfWeek();
        // Works in both directions: weekend days (0 is Sunday, 6 Saturday) must not use 12:00 or
        // 21:00, and weekdays must use nothing else.
        EXPECT_EQ(w == 0 || w == 6, n.deliveryTime.hour != 12 && n.deliveryTime.hour != 21);
    }
    // One channel per kind, however many reminders use it.
    EXPECT_EQ(service->Channels().size(), 6u);
    EXPECT_TRUE(log.ContainsText("===date: Saturday"));
}

TEST_F(NotificationManagerTest, TheMonthTestAndTheDayOfLaunch) {
    // `stored` is the month and year left by an earlier launch, empty for a first launch. `first`
    // isn't compared when nothing is scheduled.
    struct Case {
        const char* name;
        LocalDateTime launch;
        std::optional<std::pair<int, int>> stored;  // month, year
        std::size_t count;
        const char* first;
        int storedMonthAfter;
    };
    // A slot must lie after the launch time: at 10:59:59 on Saturday the 11:00 one counts (50), at
    // 11:00:00 it doesn't (49). A stored month equal to or later than the current one schedules
    // nothing and stays as it is. A month outside 1 to 12 or a year of 0 is treated as never
    // stored. January 2022 has 10 weekend days and 21 weekdays, so 40 + 42 = 82.
    const Case cases[] = {
        {"Saturday just before the first slot", {2021, 3, 13, 10, 59, 59}, {}, 50, "2021-03-13T11:00:00", 3},
        {"Saturday at the first slot", {2021, 3, 13, 11, 0, 0}, {}, 49, "2021-03-13T15:00:00", 3},
        {"Sunday late", {2021, 3, 14, 22, 0, 0}, {}, 42, "2021-03-15T12:00:00", 3},
        {"weekday morning", {2021, 3, 10, 11, 59, 0}, {}, 56, "2021-03-10T12:00:00", 3},
        {"weekday at nine in the evening", {2021, 3, 10, 21, 0, 0}, {}, 54, "2021-03-11T12:00:00", 3},
        {"last day at 23:00", {2021, 3, 31, 23, 0, 0}, {}, 0, "", 3},
        {"December to January", {2021, 1, 5, 9, 0, 0}, std::pair{12, 2020}, 70, "2021-01-05T12:00:00", 1},
        {"a later month", {2021, 4, 1, 0, 0, 0}, std::pair{3, 2021}, 76, "2021-04-01T12:00:00", 4},
        {"the same month", {2021, 3, 20, 9, 0, 0}, std::pair{3, 2021}, 0, "", 3},
        {"clock set back a month", {2021, 2, 10, 9, 0, 0}, std::pair{3, 2021}, 0, "", 3},
        {"clock set back a year", {2020, 6, 10, 9, 0, 0}, std::pair{1, 2021}, 0, "", 1},
        {"stored month out of range", {2021, 3, 31, 9, 0, 0}, std::pair{13, 2021}, 2, "2021-03-31T12:00:00", 3},
        {"stored month negative", {2021, 3, 31, 9, 0, 0}, std::pair{-4, 2021}, 2, "2021-03-31T12:00:00", 3},
        {"stored year lost", {2021, 3, 31, 9, 0, 0}, std::pair{3, 0}, 2, "2021-03-31T12:00:00", 3},
        {"the largest month", {2022, 1, 1, 0, 0, 0}, {}, 82, "2022-01-01T11:00:00", 1},
        {"a leap February", {2024, 2, 29, 0, 0, 0}, {}, 2, "2024-02-29T12:00:00", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        if (c.stored) Stored(c.stored->first, c.stored->second);
        InstallService();
        // The manager of the previous case still exists. Without this reset the new one would take
        // itself for a later copy and destroy itself.
        NotificationManager::instance = nullptr;
        Launch(c.launch);
        const auto times = Times();
        EXPECT_EQ(times.size(), c.count);
        if (!times.empty()) {
            EXPECT_EQ(times.front(), c.first);
        }
        // Planning must stop at the end of the launch month, also when that month is December's
        // successor or a leap February.
        for (const auto& s : Scheduled()) EXPECT_EQ(s.notification.deliveryTime.month, c.launch.month);
        EXPECT_EQ(prefs.GetInt("monthNoti"), c.storedMonthAfter);
    }
}

// Both keys exist but hold a text and a float. They count as absent, so the two reminders of the
// last day are scheduled although the values look like March 2021.
TEST_F(NotificationManagerTest, StoredValuesOfAnotherKindCountAsNeverStored) {
    prefs.SetString("monthNoti", "3");
    prefs.SetFloat("YeahNoti", 2021.f);
    Launch({2021, 3, 31, 9, 0, 0});
    EXPECT_EQ(Scheduled().size(), 2u);
    EXPECT_EQ(prefs.GetInt("monthNoti"), 3);  // written back as numbers
    EXPECT_EQ(prefs.GetInt("YeahNoti"), 2021);
}

TEST_F(NotificationManagerTest, ARestartInTheSameMonthAddsNothing) {
    Launch({2021, 3, 10, 14, 30, 0});
    ASSERT_EQ(Scheduled().size(), 55u);
    // Ends the manager but keeps the service and the preferences, as a restart would. The frame
    // that follows lets the destruction finish before the next launch.
    engine::Destroy(&NotificationManager::instance.Get()->gameObject());  // the app ends
    Frames(1);
    Launch({2021, 3, 12, 8, 0, 0});
    EXPECT_EQ(Scheduled().size(), 55u);
    // The front is still the reminder from the first launch, so the earlier plan was kept and not
    // replaced by one starting on the 12th.
    EXPECT_EQ(Times().front(), "2021-03-10T21:00:00");
}

// Both starts are one second before a border. A second reading would see 1 April in the first case
// and store the wrong month; in the second it would see 21:00:00 and lose that evening's reminder.
TEST_F(NotificationManagerTest, OneClockReadingEvenWhenTheClockMovesBetweenReadings) {
    // Every reading one second later than the one before.
    for (const LocalDateTime start : {LocalDateTime{2021, 3, 31, 23, 59, 59}, LocalDateTime{2021, 3, 10, 20, 59, 59}}) {
        SCOPED_TRACE(start.ToString());
        prefs.DeleteAll();
        InstallService();
        NotificationManager::instance = nullptr;
        double next = static_cast<double>(start.Seconds());
        // The source holds `next` by reference, so it has to be removed from the clock before this
        // variable goes out of scope at the end of the pass.
        engine::LocalClock::Of(engine).SetSourceForTest([&next] { return next++; });
        // Built by hand because Launch would set the clock to a fixed time.
        engine::GameObject* kept = engine.CreateGameObject("GameSystems");
        NotificationManager& manager = *kept->AddComponent<NotificationManager>();
        manager.data = ConfigCatalogue::Parse<NotificationConfig>(engine, "test", ConfigText(kAllKinds)).Value();
        manager.contents = {"one"};
        Frames(1);
        EXPECT_EQ(prefs.GetInt("monthNoti"), 3);
        if (start.day == 31) {
            EXPECT_TRUE(Scheduled().empty());
        } else {
            ASSERT_EQ(Scheduled().size(), 55u);
            EXPECT_EQ(Times().front(), "2021-03-10T21:00:00");
            // Delivery times are whole hours; the seconds of the clock reading must not leak into
            // them.
            for (const auto& s : Scheduled()) EXPECT_EQ(s.notification.deliveryTime.minute * 60 + s.notification.deliveryTime.second, 0);
        }
        engine::LocalClock::Of(engine).SetSourceForTest(nullptr);
    }
}

// Two of the six kinds remain: the evening one on the 10th and on 15 more weekdays makes 16, and
// the 22:00 one on 6 weekend days makes 6.
TEST_F(NotificationManagerTest, KindsWithoutAnEntryAreSkipped) {
    Launch({2021, 3, 10, 14, 30, 0}, {"DAILY_9_PM", "WEEKEND_22PM"});
    EXPECT_EQ(Scheduled().size(), 16u + 6u);
    EXPECT_EQ(service->Channels().size(), 2u);
}

// The month is stored even when nothing could be scheduled, first without a platform and then
// without texts and configuration.
TEST_F(NotificationManagerTest, NoTextsOrNoPlatformStoreTheMonthAndScheduleNothing) {
    service->SetPlatformAvailable(false);
    Launch({2021, 3, 10, 14, 30, 0});
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_EQ(prefs.GetInt("monthNoti"), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u);  // only the "===date" traces

    prefs.DeleteAll();
    InstallService();
    NotificationManager::instance = nullptr;
    engine::GameObject* kept = engine.CreateGameObject("GameSystems");
    // Leaves `data` and `contents` unset, which Launch would fill in. The missing pieces are
    // reported in the log, and the month is recorded all the same.
    NotificationManager& manager = *kept->AddComponent<NotificationManager>();
    Frames(1);  // no configuration, no texts
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_EQ(manager.MonthNoti(), 3);
    EXPECT_TRUE(log.ContainsText("no reminder texts"));
    EXPECT_TRUE(log.ContainsText("no notification configuration"));
}

TEST_F(NotificationManagerTest, OpenedFromANotificationClearsTheDisplayedOnes) {
    for (const std::optional<int> launchedBy : {std::optional<int>{}, std::optional<int>{1}}) {
        SCOPED_TRACE(launchedBy ? "opened from a notification" : "opened from the launcher");
        // A new directory for each pass, so the file written by the first pass isn't read by the
        // second.
        engine::test::TempDir dir;
        prefs.DeleteAll();
        service = &engine::NotificationService::Install<engine::LocalNotifications>(engine, dir.Path() / "n.json");
        NotificationManager::instance = nullptr;
        // One second before the evening slot, so that the first reminder is delivered while the
        // app runs.
        Launch({2021, 3, 10, 20, 59, 59});
        Frames(120);  // 21:00 passes: the first reminder shows
        ASSERT_TRUE(Scheduled().front().delivered);
        engine::Destroy(&NotificationManager::instance.Get()->gameObject());  // the app ends
        Frames(1);

        // Reads the same file as the service before it, and so knows the 55 reminders and which of
        // them was delivered.
        service = &engine::NotificationService::Install<engine::LocalNotifications>(engine, dir.Path() / "n.json",
                                                                                   launchedBy);
        Launch({2021, 3, 10, 21, 5, 0});
        const auto now = Scheduled();
        // The second launch is in the same month and adds nothing. Opened from a notification, the
        // delivered reminder is removed and 54 pending ones are left; opened normally, all 55
        // remain and the front is still the delivered one.
        ASSERT_EQ(now.size(), launchedBy ? 54u : 55u);
        EXPECT_EQ(now.front().delivered, !launchedBy);
    }
}

TEST_F(NotificationManagerTest, ALaterCopyDestroysItself) {
    NotificationManager& first = Launch({2021, 3, 10, 14, 30, 0});
    engine::GameObject* again = engine.CreateGameObject("Again");
    again->AddComponent<NotificationManager>();
    // This reference reads as null once the object is destroyed, which the raw pointer `again`
    // can't show.
    const engine::Ref<engine::GameObject> second(again);
    Frames(1);
    EXPECT_EQ(NotificationManager::instance.Get(), &first);
    EXPECT_EQ(second.Get(), nullptr);
    // Still 55, so the copy scheduled nothing before it went.
    EXPECT_EQ(Scheduled().size(), 55u);
}
