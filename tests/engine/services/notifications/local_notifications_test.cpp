/*
 * Runs the local notification service against a clock set by hand and a temporary folder. The
 * fixture fixes the start time, records each observation as one line of text and captures the log,
 * so tests can count what was reported as well as inspect the schedule. A notification passes
 * through channel registration, scheduling, delivery on a frame once the clock has passed its
 * time, and then clearing or cancelling. Services given a path also restore their schedule from
 * that file when constructed, which the later tests use to play a relaunch and damaged files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/local_clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/observations.h"
#include "engine/services/notifications/local_notifications.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::LocalDateTime;
using engine::LocalNotification;
using engine::LocalNotifications;
using engine::NotificationChannel;

const std::vector<NotificationChannel> kChannels{{"daily", "Daily", "Every day"}, {"weekend", "Weekend", "Weekends"}};

// A time given as {2021, 3, 10, 21} leaves minutes and seconds at zero, so it means 21:00:00.
LocalNotification Reminder(const std::string& channel, LocalDateTime when, const std::string& body = "Ride!") {
    LocalNotification n;
    n.title = "Vehicle Simulator";
    n.body = body;
    n.group = channel;
    n.deliveryTime = when;
    n.smallIcon = "small";
    n.largeIcon = "large";
    return n;
}

std::vector<int> Ids(const engine::NotificationService& service) {
    std::vector<int> ids;
    for (const auto& s : service.Notifications()) ids.push_back(s.id);
    return ids;
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationsTest() {
        // Each observation becomes its kind, a space and the fields as JSON, the form Count relies
        // on.
        previousSink = engine::Observations::SetSink(
            [this](std::string_view kind, const nlohmann::ordered_json& fields) {
                observed.push_back(std::string(kind) + " " + fields.dump());
            });
        // Every delivery time in the tests is chosen against this start, 10 March 2021 at
        // 14:30:00.
        engine::LocalClock::Of(e).Set({2021, 3, 10, 14, 30, 0});
    }
    // A destructor's body runs before the members are destroyed, so the sink that writes to
    // observed is replaced while observed still exists.
    ~LocalNotificationsTest() override { engine::Observations::SetSink(previousSink); }

    std::filesystem::path File() const { return dir.Path() / "notifications.json"; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // service reads it.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    int Count(std::string_view kind) const {
        int n = 0;
        // The added space makes the whole kind match, so a longer kind with the same beginning is
        // not counted.
        for (const auto& line : observed) n += line.starts_with(std::string(kind) + " ") ? 1 : 0;
        return n;
    }

    engine::test::TempDir dir;
    engine::ScopedLogCapture log;
    engine::Observations::Sink previousSink;
    std::vector<std::string> observed;
    engine::Engine e;
};

}  // namespace

TEST_F(LocalNotificationsTest, RegistersValidChannelsOnceAndSchedulesOnlyOnThem) {
    LocalNotifications service(e);
    std::vector<NotificationChannel> channels = kChannels;
    channels.push_back({"", "No id", "x"});
    channels.push_back({"noname", "", "x"});
    channels.push_back({"nodescription", "x", ""});
    service.Initialize(channels);
    EXPECT_EQ(service.Channels().size(), 2u);
    // One error for each of the three channels lacking an identifier, a name or a description; the
    // two good ones in the same call are still registered.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    service.Initialize(kChannels);  // once per service
    EXPECT_TRUE(log.ContainsText("already registered"));

    EXPECT_EQ(service.Schedule(Reminder("daily", {2021, 3, 10, 21})), 1);
    EXPECT_EQ(service.Schedule(Reminder("weekend", {2021, 3, 13, 11})), 2);
    // 0 means nothing was scheduled. This channel was refused above, so it counts as unknown here.
    EXPECT_EQ(service.Schedule(Reminder("nodescription", {2021, 3, 13, 15})), 0);
    EXPECT_EQ(service.Schedule(Reminder("daily", {2021, 2, 30, 12})), 0);  // not a calendar time
    // Identifiers start at 1, and the two refused calls leave no entry behind.
    EXPECT_EQ(Ids(service), (std::vector<int>{1, 2}));
    EXPECT_EQ(Count("notification_scheduled"), 2);
}

TEST_F(LocalNotificationsTest, DeliversOnceTheClockPassesAndClearsTheDisplayed) {
    LocalNotifications service(e);
    service.Initialize(kChannels);
    service.Schedule(Reminder("daily", {2021, 3, 10, 14, 30, 1}, "first"));
    service.Schedule(Reminder("daily", {2021, 3, 10, 21}, "second"));
    // 30 frames of 1/60 s bring the clock to 14:30:00.5, half a second short of the first
    // reminder. The 40 after them bring it to about 14:30:01.17, past the first but far from the
    // second at 21:00.
    e.RunFrames(30, 1.f / 60.f);
    EXPECT_EQ(Count("notification_delivered"), 0);
    e.RunFrames(40, 1.f / 60.f);  // past 14:30:01
    ASSERT_EQ(service.Deliveries().size(), 1u);
    EXPECT_EQ(service.Deliveries()[0].body, "first");
    EXPECT_TRUE(service.Notifications()[0].delivered);
    EXPECT_FALSE(service.Notifications()[1].delivered);

    service.CancelAll();  // what shows stays; what is pending goes
    EXPECT_EQ(Ids(service), (std::vector<int>{1}));
    service.ClearDisplayed();
    EXPECT_TRUE(service.Notifications().empty());
    EXPECT_EQ(Count("notifications_cleared"), 1);

    const int id = service.Schedule(Reminder("daily", {2021, 3, 11, 12}));
    service.Cancel(id);
    // Across CancelAll, Cancel(id) and this call, exactly one notification_cancelled is expected
    // below.
    service.Cancel(999);  // unknown: nothing
    EXPECT_TRUE(service.Notifications().empty());
    EXPECT_EQ(Count("notification_cancelled"), 1);
}

TEST_F(LocalNotificationsTest, KeepsTheScheduleInItsFileAcrossLaunches) {
    {
        LocalNotifications first(e, File());
        first.Initialize(kChannels);
        first.Schedule(Reminder("daily", {2021, 3, 10, 21}));
        first.Schedule(Reminder("weekend", {2021, 3, 13, 11}));
        first.Cancel(1);
        e.RunFrames(1, 0.01f);  // written at the frame's end
    }
    // No other name may be in the folder, so saving must not leave a temporary file behind.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"notifications.json"}));
    // One hour after the weekend reminder was due, with no service running in between.
    engine::LocalClock::Of(e).Set({2021, 3, 13, 12, 0, 0});
    // The last argument is the identifier of the notification the app was opened from; it comes
    // back from LaunchNotification and is reported once as app_opened_from_notification.
    LocalNotifications second(e, File(), 2);
    EXPECT_EQ(second.LaunchNotification(), 2);
    EXPECT_EQ(Ids(second), (std::vector<int>{2}));
    EXPECT_EQ(second.Notifications()[0].notification.deliveryTime, (LocalDateTime{2021, 3, 13, 11}));
    // Restoring alone does not deliver; the overdue entry is marked on the first frame.
    e.RunFrames(1, 0.01f);  // the clock passed it while the app was closed
    EXPECT_TRUE(second.Notifications()[0].delivered);
    second.Initialize(kChannels);
    // 1 was cancelled and 2 restored, so 3 is the first identifier not yet given out.
    EXPECT_EQ(second.Schedule(Reminder("daily", {2021, 3, 15, 12})), 3);  // identifiers are never reused
    EXPECT_EQ(Count("app_opened_from_notification"), 1);
}

TEST_F(LocalNotificationsTest, ABadFileIsSetAsideAndBadEntriesAreDropped) {
    const std::string entry = R"({"id":4,"time":"2021-03-12T12:00:00","channel":"daily","delivered":false})";
    struct Case {
        std::string text;
        std::vector<int> ids;
        bool setAside;
    };
    // The first four texts are unusable as a whole, being no JSON or JSON of the wrong shape, so
    // nothing is restored and the file is moved aside. The last is a proper object and is judged
    // entry by entry. The first 4 stays and its duplicate goes; -1, 30 February, the missing time,
    // 2147483647 (the largest 32-bit int, with no next identifier after it) and the bare 7 are
    // dropped; 8 stays despite its negative badge. That leaves {4, 8}.
    const Case cases[] = {
        {"{\"notifications\":[" + entry.substr(0, 30), {}, true},  // truncated
        {"\x01\xff garbage", {}, true},
        {"[]", {}, true},
        {R"({"notifications":7})", {}, true},
        {R"({"next_id":"x","notifications":[)" + entry + "," + entry +  // duplicate
             R"(,{"id":-1,"time":"2021-03-12T12:00:00"},{"id":5,"time":"2021-02-30T12:00"},)"
             R"({"id":6},{"id":2147483647,"time":"2021-03-12T12:00"},7,{"id":8,"time":"2021-03-12T12:00","badge":-3}]})",
         {4, 8},
         false},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // The set-aside file of the case before would make the exists check below pass or fail for
        // the wrong reason.
        std::filesystem::remove(dir.Path() / "notifications.json.corrupt", ec);
        Write(c.text);
        LocalNotifications service(e, File());
        // Read before Initialize, so entries are restored without their channels being registered
        // yet.
        EXPECT_EQ(Ids(service), c.ids) << c.text;
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "notifications.json.corrupt"), c.setAside) << c.text;
        service.Initialize(kChannels);
        // New identifiers must lie above every restored one: above 8 in the last case, although
        // its next_id is a string and cannot be used.
        EXPECT_GT(service.Schedule(Reminder("daily", {2021, 3, 20, 12})), c.ids.empty() ? 0 : c.ids.back());
        // Saving has to work again after a bad file was met.
        EXPECT_TRUE(service.Flush());
    }
}

TEST_F(LocalNotificationsTest, WithoutAPlatformNoNotificationIsHandedOut) {
    LocalNotifications service(e);
    service.SetPlatformAvailable(false);
    EXPECT_FALSE(service.NewNotification().has_value());
}

TEST_F(LocalNotificationsTest, TheSettingsNameAFileOfItsOwnInTheDataFolder) {
    // The data folder is shared by the whole process, so the old one is kept and put back at the
    // end for the tests that follow.
    const std::filesystem::path previous = engine::DataDir();
    engine::SetDataDir(dir.Path());
    struct Case {
        const char* name;
        bool onFile;
    };
    // Only a plain file name is taken. An empty name, a path that leaves the folder or enters a
    // subfolder, and prefs.json with its temporary form all yield a service whose path is empty.
    const Case cases[] = {{"notifications.json", true}, {"", false},           {"../outside.json", false},
                          {"prefs.json", false},        {"prefs.json.tmp-1", false}, {"sub/n.json", false}};
    for (const Case& c : cases) {
        // The name is pasted into the JSON unescaped, which works because none of the cases
        // contains a quote or a backslash.
        auto parsed = engine::Settings::Parse(std::string(R"({"notifications": {"file": ")") + c.name + R"("}})", "test");
        ASSERT_TRUE(parsed);
        engine::ScopedSettings use(parsed.Value());
        auto service = LocalNotifications::FromSettings(e);
        EXPECT_EQ(!service->Path().empty(), c.onFile) << c.name;
        if (c.onFile) {
            EXPECT_EQ(service->Path(), dir.Path() / c.name);
        }
    }
    engine::SetDataDir(previous);
}
