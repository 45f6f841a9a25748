/*
 * Checks two remote configuration services, one answering from queued scripts and one reading a
 * JSON file, through the same sequence: set defaults, fetch, step the engine, activate, read
 * values. Answers arrive on a frame and never inside the call, and fetched values stay invisible
 * until Activate. Each fixture has its own engine and log capture. The tests also cover what is
 * left after throttled, cancelled, faulted and offline fetches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/platform/settings.h"
#include "engine/services/remote_config/file_remote_config.h"
#include "engine/services/remote_config/scripted_remote_config.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::DependencyStatus;
using engine::FetchOutcome;
using engine::FetchResult;
using engine::LastFetchStatus;

class RemoteConfigStandInTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log;
    engine::Engine e;
    engine::ScriptedRemoteConfig& rc = engine::RemoteConfigService::Install<engine::ScriptedRemoteConfig>(e);
};

}  // namespace

TEST_F(RemoteConfigStandInTest, AnswersArriveOnTheScriptedFrameNeverInsideTheCall) {
    std::vector<DependencyStatus> checks;
    // The first check takes this script and answers on frame 3; the second finds no script and
    // answers on frame 1. Answers with different delays therefore do not arrive in the order
    // asked, and frame 2 brings nothing.
    rc.QueueCheck(DependencyStatus::UnavailableMissing, 3);
    rc.CheckAndFixDependencies([&](DependencyStatus s) { checks.push_back(s); });
    rc.CheckAndFixDependencies([&](DependencyStatus s) { checks.push_back(s); });  // unscripted: Available
    EXPECT_TRUE(checks.empty());
    e.Step(0.016f);
    EXPECT_EQ(checks, (std::vector{DependencyStatus::Available}));
    e.Step(0.016f);
    EXPECT_EQ(checks.size(), 1u);
    e.Step(0.016f);
    EXPECT_EQ(checks, (std::vector{DependencyStatus::Available, DependencyStatus::UnavailableMissing}));
    EXPECT_EQ(rc.CheckCount(), 2);
}

TEST_F(RemoteConfigStandInTest, FetchedValuesWaitForActivateAndDefaultsFillTheRest) {
    rc.SetDefaults({{"a", 1}, {"b", 2}});
    // After activation "a" reads 10 because a fetched value beats the default 1, "b" keeps its
    // default 2 because the fetch lacks it, and "c" reads 30 although it has no default.
    rc.QueueFetch(FetchResult::Success({{"a", 10}, {"c", 30}}));
    std::optional<FetchOutcome> outcome;
    rc.Fetch(0.0, [&](FetchOutcome o) { outcome = o; });
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    e.Step(0.016f);
    // Comparing the optional with a value also fails when it is empty, so this covers a callback
    // that never ran.
    ASSERT_EQ(outcome, FetchOutcome::Completed);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("a"), 1.0);  // not active yet
    rc.Activate();
    EXPECT_EQ(rc.GetValue("a"), 10.0);
    EXPECT_EQ(rc.GetValue("b"), 2.0);
    EXPECT_EQ(rc.GetValue("c"), 30.0);
    EXPECT_EQ(rc.GetValue("missing"), std::nullopt);
    EXPECT_EQ(rc.LastCacheExpiration(), 0.0);
}

TEST_F(RemoteConfigStandInTest, FailedFetchesKeepTheLastGoodValuesAndReportWhy) {
    // 24 * 365 * 30 hours is 262800 hours, about thirty years after the clock's epoch: a fixed
    // time that is easy to compare exactly.
    const auto until = engine::RemoteClock::time_point{std::chrono::hours(24 * 365 * 30)};
    rc.QueueFetch(FetchResult::Success({{"a", 5}}));
    rc.QueueFetch(FetchResult::Throttled(until));
    rc.QueueFetch(FetchResult::Cancelled());
    for (int i = 0; i < 3; ++i) rc.Fetch(0.0, [](FetchOutcome) {});
    e.Step(0.016f);  // all three answer in order within the frame
    // Activated only after the throttled and cancelled answers, so this shows that neither of them
    // discards the 5 fetched first.
    rc.Activate();
    EXPECT_EQ(rc.GetValue("a"), 5.0);
    // The cancelled fetch answers last and leaves the status at Pending, neither Success nor
    // Failure. The end time given by the throttled one is still reported.
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_EQ(rc.Info().throttledEndTime, until);
    EXPECT_EQ(rc.FetchCount(), 3);
}

TEST_F(RemoteConfigStandInTest, ReplacingTheServiceDropsItsPendingAnswers) {
    bool answered = false;
    rc.Fetch(0.0, [&](FetchOutcome) { answered = true; });
    // Takes the place of the service rc refers to, so rc must not be used after this line.
    engine::RemoteConfigService::Install<engine::ScriptedRemoteConfig>(e);
    e.RunFrames(3, 0.016f);
    EXPECT_FALSE(answered);
}

TEST(RemoteConfigDateText, IsMonthDayYearAndTwentyFourHourUtc) {
    using namespace std::chrono;
    // The 800 ms are there to show that fractions are cut off: rounding would give 14:07:10, while
    // 14:07:09 is expected. Month and day are padded to two digits, month first.
    const auto when = sys_days{year{2024} / March / 5} + hours(14) + minutes(7) + seconds(9) + milliseconds(800);
    EXPECT_EQ(engine::DateTimeText(when), "03/05/2024 14:07:09");
}

namespace {

class FileRemoteConfigTest : public ::testing::Test {
protected:
    // Opening the stream this way empties the file first, so each call replaces the whole content.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    // Fetches, lets it answer, activates; returns the outcome.
    std::optional<FetchOutcome> FetchNow(engine::RemoteConfigService& service) {
        std::optional<FetchOutcome> outcome;
        service.Fetch(0.0, [&](FetchOutcome o) { outcome = o; });
        // One step has to bring the answer, since the callback writes to a local that is returned
        // right after.
        e.Step(0.016f);
        // Also called when the fetch failed, so callers can check that activating after a failure
        // changes no value.
        service.Activate();
        return outcome;
    }

    engine::test::TempDir dir;
    // Built from dir, which therefore has to be declared first.
    std::filesystem::path file = dir.Path() / "remote.json";
    engine::ScopedLogCapture log;
    engine::Engine e;
};

}  // namespace

TEST_F(FileRemoteConfigTest, ReadsTheFileAtEveryFetchSoEditsNeedNoRebuild) {
    Write(R"({"appOpenAds": 0, "time_load_startapp": 30.9, "flag": true, "name": "x"})");
    const auto parsed = engine::Settings::Parse(R"({"remote_config": {"file": ")" + file.string() + R"("}})", "test");
    ASSERT_TRUE(parsed);
    // Has to be in force before Current() is called below, because the service takes its file path
    // from these settings.
    engine::ScopedSettings settings(parsed.Value());
    engine::RemoteConfigService& service = engine::RemoteConfigService::Current();  // made from the settings

    EXPECT_EQ(FetchNow(service), FetchOutcome::Completed);
    EXPECT_EQ(service.GetValue("appOpenAds"), 0.0);
    EXPECT_EQ(service.GetValue("time_load_startapp"), 30.9);
    // JSON true reads as 1.0. The text under "name" has no number to give, so that key stays unset
    // and a warning names it.
    EXPECT_EQ(service.GetValue("flag"), 1.0);
    EXPECT_EQ(service.GetValue("name"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"name\""));

    Write(R"({"appOpenAds": 1})");
    EXPECT_EQ(FetchNow(service), FetchOutcome::Completed);
    EXPECT_EQ(service.GetValue("appOpenAds"), 1.0);
    EXPECT_EQ(service.GetValue("time_load_startapp"), std::nullopt);  // the new fetch replaced all values
}

TEST_F(FileRemoteConfigTest, UnusableFilesFailTheFetchWithALoggedError) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nothing: no file
        bool setPath;
    };
    const Case cases[] = {
        {"no file set", std::nullopt, false},
        {"missing", std::nullopt, true},
        {"not JSON", "{nope", true},
        {"not an object", "[1, 2]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before wrote; otherwise "missing" would not be tested with a
        // missing file.
        std::filesystem::remove(file);
        if (c.text) Write(*c.text);
        // Keeps the error count below to this case alone.
        log.Clear();
        auto& service = engine::RemoteConfigService::Install<engine::FileRemoteConfig>(e, c.setPath ? file : std::filesystem::path());
        // Each case installs a fresh service, so the default is set again; reading 1.0 after the
        // failed fetch shows that it survives.
        service.SetDefaults({{"appOpenAds", 1}});
        EXPECT_EQ(FetchNow(service), FetchOutcome::Faulted);
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(service.Info().lastFetchFailureReason, engine::FetchFailureReason::Error);
        EXPECT_EQ(service.GetValue("appOpenAds"), 1.0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST_F(FileRemoteConfigTest, DependencyCheckIsAvailableOnTheNextFrame) {
    // The file is never written in this test, so the dependency check must not need it.
    auto& service = engine::RemoteConfigService::Install<engine::FileRemoteConfig>(e, file);
    std::optional<DependencyStatus> status;
    service.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    e.Step(0.016f);
    EXPECT_EQ(status, DependencyStatus::Available);
}

// A fetch asked without a network fails as the service's would: the values held stay, and a
// fetch asked once the network is back succeeds.
TEST_F(RemoteConfigStandInTest, AFetchWithoutNetworkFailsAndKeepsTheValues) {
    rc.SetDefaults({{"a", 1}});
    std::optional<FetchOutcome> outcome;
    {
        // Covers both the call and the frame of its answer. The queued success does not help: the
        // fetch still faults.
        engine::ScopedNetworkReachability offline(engine::NetworkReachability::NotReachable);
        rc.QueueFetch(FetchResult::Success({{"a", 10}}));
        rc.Fetch(0.0, [&](FetchOutcome o) { outcome = o; });
        e.Step(0.016f);
    }
    EXPECT_EQ(outcome, FetchOutcome::Faulted);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    rc.Activate();
    EXPECT_EQ(rc.GetValue("a"), 1.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no network"));

    // Asked after the offline scope has ended. outcome still holds Faulted, so only a new answer
    // can make the next check pass.
    rc.QueueFetch(FetchResult::Success({{"a", 10}}));
    rc.Fetch(0.0, [&](FetchOutcome o) { outcome = o; });
    e.Step(0.016f);
    EXPECT_EQ(outcome, FetchOutcome::Completed);
    rc.Activate();
    EXPECT_EQ(rc.GetValue("a"), 10.0);
}
