/*
 * Runs the start-up path of remote configuration frame by frame: FirebaseManager checks that the
 * service is available, then RemoteConfigControl sets its defaults, fetches, and on success copies
 * the values into its fields and the preferences. The tests script the service's answers before
 * the frames that consume them, then compare fields, stored keys, call counts and the exact log
 * lines. A fetch with nothing scripted fails, and this is how the tests play being offline.
 * Preferences, log and scripted service come from the fixture and are shared by the components
 * under test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Analytics/FirebaseManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "_FrameWork_Kelvo/KelvoTestFixture.h"

namespace {

using engine::FetchResult;
using engine::RemoteValues;

// Lives at file level because the listener is a plain function without captures. The test that
// uses it sets it to zero first, so counts don't carry over.
int g_fetchDone = 0;
void CountFetchDone() { ++g_fetchDone; }

class RemoteConfigStartupTest : public KelvoTest {
protected:
    // The kept start-up object: FirebaseManager keeps it, RemoteConfigControl sits on it.
    void MakeKeptObject() {
        // Both components share one object, so destroying `kept` ends the manager and the control
        // together. A second call overwrites the three pointers with those of the new object.
        kept = engine.CreateGameObject("Firebase");
        control = kept->AddComponent<RemoteConfigControl>();
        manager = kept->AddComponent<FirebaseManager>();
    }
    std::vector<std::string> InfoTexts() const {
        // Keeps the order of the log, so comparing the result checks the sequence of the lines as
        // well as their text. Warnings and errors are left out.
        std::vector<std::string> texts;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Info) texts.push_back(entry.text);
        return texts;
    }
    // The order here is the order of every expected list in this file: appOpenAds,
    // time_load_startapp, ads_interval_android. Call it after MakeKeptObject, because `control` is
    // null until then.
    std::vector<int> Fields() const {
        return {control->appOpenAds, control->time_load_startapp, control->ads_interval_android};
    }

    engine::GameObject* kept = nullptr;
    RemoteConfigControl* control = nullptr;
    FirebaseManager* manager = nullptr;
};

// What the service must receive as defaults when the preferences are empty. The offline test
// expects the same three numbers in the fields.
const RemoteValues kStartValues{{"appOpenAds", 1}, {"time_load_startapp", 6}, {"ads_interval_android", 25}};

}  // namespace

// No fetch is queued, so the single fetch fails. The scene values 0, 9, 40 survive the first frame
// and have given way to 1, 6, 25 after four, which shows that the defaults reach the fields
// without a successful fetch.
TEST_F(RemoteConfigStartupTest, OfflineFirstLaunchGivesOneSixAndTwentyFive) {
    MakeKeptObject();
    control->appOpenAds = 0;  // values set on the scene object hold only until the store is read
    control->time_load_startapp = 9;
    control->ads_interval_android = 40;
    Frames(1);  // first frame: the check starts
    EXPECT_EQ(Fields(), (std::vector<int>{0, 9, 40}));
    Frames(3);
    EXPECT_EQ(Fields(), (std::vector<int>{1, 6, 25}));
    EXPECT_EQ(remote.Defaults(), kStartValues);
    EXPECT_TRUE(manager->isInitialized);
    EXPECT_FALSE(control->isDataFetched);
    EXPECT_FALSE(prefs.HasKey("appOpenAds"));  // a failed fetch writes nothing back
    EXPECT_EQ(InfoTexts(), (std::vector<std::string>{"RemoteConfig configured and ready!", "Fetching data...",
                                                     "Fetch encountered an error.", "Fetch failed for unknown reason"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // the ready line
}

// Follows one value through both launches: 30.9 is fetched, the field holds 30, 30 is stored, and
// the next launch offers 30 as the default.
TEST_F(RemoteConfigStartupTest, AFetchedValueIsStoredAndReadBackAtTheNextLaunch) {
    remote.QueueFetch(FetchResult::Success({{"appOpenAds", 0}, {"time_load_startapp", 10}, {"ads_interval_android", 30.9}}));
    MakeKeptObject();
    Frames(4);
    EXPECT_EQ(Fields(), (std::vector<int>{0, 10, 30}));
    EXPECT_TRUE(control->isDataFetched);
    EXPECT_EQ(remote.ActivateCount(), 1);

    // Next launch, offline, from what reached storage.
    engine.Destroy(kept);
    // Copies what the first launch stored into a separate store and makes that the current one, so
    // anything held only in memory by the first launch can't help the second.
    engine::MemoryPreferences nextRun(prefs.Stored());
    engine::ScopedPreferences nextScope(nextRun);
    // The new service has no scripted fetch, so its fetch fails and the expected 0, 10, 30 can
    // come only from storage. From here on the test asks `offline` and not `remote`.
    auto& offline = engine::RemoteConfigService::Install<engine::ScriptedRemoteConfig>(engine);
    MakeKeptObject();
    Frames(4);
    EXPECT_EQ(Fields(), (std::vector<int>{0, 10, 30}));
    EXPECT_EQ(offline.Defaults(), (RemoteValues{{"appOpenAds", 0}, {"time_load_startapp", 10}, {"ads_interval_android", 30}}));
}

TEST_F(RemoteConfigStartupTest, EachFetchOutcomeLogsItsLinesAndOnlySuccessStores) {
    using namespace std::chrono;
    // A one-digit month, day, minute and second show that the logged time is padded to two digits,
    // with the month first and a 24-hour clock: 03/05/2024 14:07:09.
    FetchResult success = FetchResult::Success({{"appOpenAds", 0}});
    success.fetchTime = sys_days{year{2024} / March / 5} + hours(14) + minutes(7) + seconds(9);
    // An error whose reason is Invalid logs the general error line and no second line about the
    // cause.
    FetchResult unknown = FetchResult::Error();
    unknown.reason = engine::FetchFailureReason::Invalid;
    // Mixes a Completed outcome with the pending state of a cancelled fetch. The first line
    // follows the outcome and the second the state, and nothing is stored, so a completed outcome
    // alone isn't enough to store values.
    FetchResult completedButPending = FetchResult::Cancelled();
    completedButPending.outcome = engine::FetchOutcome::Completed;
    // `lines` holds what follows the two lines common to each pass, and `stored` tells whether
    // appOpenAds must be in the preferences afterwards.
    struct Case {
        const char* what;
        FetchResult result;
        std::vector<std::string> lines;
        bool stored;
    };
    const Case cases[] = {
        {"success", success,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 03/05/2024 14:07:09)."}, true},
        {"error", FetchResult::Error(), {"Fetch encountered an error.", "Fetch failed for unknown reason"}, false},
        {"throttled", FetchResult::Throttled(sys_days{year{2030} / January / 2} + hours(3)),
         {"Fetch encountered an error.", "Fetch throttled until 01/02/2030 03:00:00"}, false},
        {"no valid reason", unknown, {"Fetch encountered an error."}, false},
        {"cancelled", FetchResult::Cancelled(), {"Fetch canceled.", "Latest Fetch call still pending."}, false},
        {"completed, still pending", completedButPending,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}, false},
    };
    // There is no FirebaseManager here, so no check starts a pass by itself; each case starts its
    // own by calling InitializeFirebase on the same component.
    RemoteConfigControl* holder = engine.CreateGameObject("holder")->AddComponent<RemoteConfigControl>();
    holder->OnFetchDone.AddListener(&CountFetchDone);
    g_fetchDone = 0;
    int expectedDone = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the store and the log for each case is needed because the success case comes
        // first: its stored key would otherwise make the later HasKey checks fail.
        prefs.DeleteAll();
        log.Clear();
        remote.QueueFetch(c.result);
        holder->InitializeFirebase();
        Frames(1);
        std::vector<std::string> expected{"RemoteConfig configured and ready!", "Fetching data..."};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(InfoTexts(), expected);
        EXPECT_EQ(prefs.HasKey("appOpenAds"), c.stored);
        // The event must fire exactly once per pass whatever the outcome, failures and
        // cancellations included.
        EXPECT_EQ(g_fetchDone, ++expectedDone);
    }
}

// The first answer takes 90 frames, so a second check starts before it arrives. Both answers then
// come back as available, and each runs its own configuration and fetch, which gives two of every
// line.
TEST_F(RemoteConfigStartupTest, TwoChecksThatBothReachAvailableRunTwoPasses) {
    const int slow = 90;  // 1.5 s at 61 frames per second: longer than callRate
    remote.QueueCheck(engine::DependencyStatus::Available, slow);
    remote.QueueCheck(engine::DependencyStatus::Available, slow);
    MakeKeptObject();
    // 244 frames leave room for both slow answers and for a third check, which must not happen.
    Frames(61 * 4);
    EXPECT_EQ(remote.CheckCount(), 2);
    EXPECT_EQ(remote.FetchCount(), 2);
    EXPECT_EQ(InfoLines("RemoteConfig configured and ready!"), 2);
    EXPECT_EQ(InfoLines("Fetch failed for unknown reason"), 2);
}

TEST_F(RemoteConfigStartupTest, AServiceThatNeverBecomesAvailableLeavesTheSceneValues) {
    // Queues five answers although three are expected, so the checks stop because of maxTime and
    // not because the script runs out.
    for (int i = 0; i < 5; ++i) remote.QueueCheck(engine::DependencyStatus::UnavailableMissing);
    MakeKeptObject();
    manager->maxTime = 3;
    control->time_load_startapp = 12;
    Frames(61 * 10);
    EXPECT_EQ(remote.CheckCount(), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // Goes through entries of all levels, so besides the three errors no other line may appear
    // unless it ends with the status name.
    for (const auto& entry : log.Entries()) EXPECT_TRUE(entry.text.ends_with("UnavailableMissing")) << entry.text;
    EXPECT_EQ(control->time_load_startapp, 12);
    EXPECT_EQ(remote.FetchCount(), 0);
}

// Three seconds of frames are longer than the interval between checks, so a repeated check would
// show up in CheckCount.
TEST_F(RemoteConfigStartupTest, AnErrorStartingACheckEndsTheChecks) {
    remote.QueueCheckThrows("no service");
    MakeKeptObject();
    Frames(61 * 3);
    EXPECT_EQ(remote.CheckCount(), 1);
    EXPECT_TRUE(log.ContainsText("no service"));
    EXPECT_FALSE(manager->isInitialized);
}

TEST_F(RemoteConfigStartupTest, FetchedNumbersAreTruncatedAndUnusableOnesKeepTheHeldValue) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<double> fetched;
        std::optional<int> field;
    };
    // The range applies to the truncated number: 2147483647.9 becomes 2147483647 and still fits,
    // and -2147483648.5 becomes the smallest int, while 3e9 doesn't fit and gives no value. NaN,
    // the infinities and a missing value give none either.
    const Case cases[] = {
        {30.9, 30}, {-2.7, -2}, {0.0, 0}, {2147483647.9, 2147483647}, {-2147483648.5, -2147483647 - 1},
        {std::nan(""), std::nullopt}, {inf, std::nullopt}, {-inf, std::nullopt}, {3e9, std::nullopt},
        {-3e9, std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConfigControl::ToFieldValue(c.fetched), c.field) << (c.fetched ? *c.fetched : -0.0);

    // Shows the same rule in a whole launch. 40 is the held value, the fetched NaN is refused with
    // a warning, and both the field and the stored 40 stay. time_load_startapp isn't in the fetch,
    // so it keeps its default of 6.
    prefs.SetInt("ads_interval_android", 40);
    remote.QueueFetch(FetchResult::Success({{"appOpenAds", 0}, {"ads_interval_android", std::nan("")}}));
    MakeKeptObject();
    Frames(4);
    EXPECT_EQ(Fields(), (std::vector<int>{0, 6, 40}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"ads_interval_android\""));
    EXPECT_EQ(prefs.GetInt("ads_interval_android"), 40);
}

// The scene that is loaded is empty, so whatever can still be reached through the static instances
// afterwards survived the switch on the kept object.
TEST_F(RemoteConfigStartupTest, OnTheKeptObjectTheValuesStayReachableAfterASceneSwitch) {
    engine.scenes().Register("LanguageSelect", [](engine::Engine&) {});
    remote.QueueFetch(FetchResult::Success({{"appOpenAds", 0}}));
    MakeKeptObject();
    Frames(4);
    ASSERT_TRUE(engine.scenes().LoadSceneImmediate("LanguageSelect"));
    ASSERT_NE(RemoteConfigControl::instance.Get(), nullptr);
    EXPECT_EQ(RemoteConfigControl::instance->appOpenAds, 0);

    // A later copy of the start-up object destroys its FirebaseManager's object.
    engine::GameObject* copy = engine.CreateGameObject("Firebase copy");
    copy->AddComponent<FirebaseManager>();
    // Checked without running a frame: the copy must be gone as soon as its manager has been
    // added, and the static instance must still be the first manager.
    EXPECT_FALSE(copy->Exists());
    EXPECT_EQ(FirebaseManager::instance.Get(), manager);
}

TEST_F(RemoteConfigStartupTest, AnAnswerForADestroyedManagerIsDropped) {
    // The answer is due after five frames, but the object is destroyed after one. The ten frames
    // that follow let the answer arrive with nobody to take it: no fetch and no log line.
    remote.QueueCheck(engine::DependencyStatus::Available, 5);
    MakeKeptObject();
    Frames(1);
    engine.Destroy(kept);
    Frames(10);
    EXPECT_EQ(remote.FetchCount(), 0);
    EXPECT_EQ(log.Entries().size(), 0u);
}
