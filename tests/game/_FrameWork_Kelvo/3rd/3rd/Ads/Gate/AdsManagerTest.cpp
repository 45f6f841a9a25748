#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"

namespace {

using ads_test::World;
using ads_test::WorldOptions;
using engine::MediationAdKind;

// The gate's one contract, on every path: the continuation runs exactly once.
TEST(AdsManagerGate, ContinuationRunsExactlyOnceOnEveryPath) {
    // One path through the gate. A row without a finish step has no ad to end, and a null logLine
    // skips the log check.
    struct Case {
        const char* name;
        WorldOptions options;
        std::function<void(World&)> before;  // after the ads have settled, before the gate
        bool runsInsideCall;
        std::function<void(World&)> finish;  // what ends a shown ad
        const char* logLine;
    };
    // Makes the first mediation load come back empty, which sends the gate on to the fallback
    // interstitial.
    auto failMediation = [](World& w) {
        engine::LocalMediation::LoadScript noFill;
        noFill.error = engine::MediationErrorInfo{204, "no fill"};
        w.mediation->QueueLoad(MediationAdKind::Interstitial, noFill);
    };
    // With both networks empty the gate has nothing to show and must run the continuation inside
    // the call.
    auto failAll = [failMediation](World& w) {
        failMediation(w);
        w.mobileAds->QueueInterstitialLoad(engine::InterstitialAdScript::NoFill());
    };
    // Here the fallback does load and fails only when presented, so the failure arrives after
    // ShowAdUnit has returned.
    auto badFallback = [failMediation](World& w) {
        failMediation(w);
        engine::InterstitialAdScript script;
        script.presentError = "could not present";
        w.mobileAds->QueueInterstitialLoad(script);
    };
    auto firstPlay = [](World& w) { w.MarkFirstPlay(); };
    // Two frames let the ad come up. A failed ASSERT leaves only this lambda, so the loop still
    // goes on to count the runs.
    auto closeMediation = [](World& w) {
        w.Frames(2);
        ASSERT_TRUE(w.mediation->Shown().has_value());
        EXPECT_TRUE(w.mediation->CloseShownAd());
    };
    auto closeFallback = [](World& w) {
        w.Frames(2);
        ASSERT_TRUE(w.mobileAds->IsInterstitialOnScreen());
        EXPECT_TRUE(w.mobileAds->CloseInterstitialOnScreen());
    };
    auto justFrames = [](World& w) { w.Frames(3); };

    const std::vector<Case> cases = {
        {"no first play yet", {}, {}, true, {}, "check_noads_False"},
        {"no-ads set", {}, [](World& w) { w.MarkFirstPlay(); w.prefs.SetInt("NoAds", 1); }, true, {}, "check_noads_True"},
        {"pacing not over", {}, [](World& w) { w.MarkFirstPlay(); w.ads->doneAdsInterval = false; }, true, {}, "miss time"},
        {"mediation ad shown and hidden", {}, firstPlay, false, closeMediation, "ad ready, show ad"},
        {"mediation display failure",
         {},
         [](World& w) {
             w.MarkFirstPlay();
             // Unlike a failed load, a display failure hits an ad that was ready, so the gate has
             // already committed to showing it and the continuation has to come from the failure
             // callback.
             w.mediation->QueueDisplayFailure(MediationAdKind::Interstitial, engine::MediationErrorInfo{-23, "busy"});
         },
         false, justFrames, "Interstitial failed to display with error code: code -23: busy"},
        {"mediation display failure without error info",
         {},
         [](World& w) {
             w.MarkFirstPlay();
             // A failure may carry no error info at all; the gate must still log it and continue,
             // with nothing required after the colon.
             w.mediation->QueueDisplayFailure(MediationAdKind::Interstitial, std::nullopt);
         },
         false, justFrames, "Interstitial failed to display with error code: "},
        {"fallback shown and closed", WorldOptions().Arrange(failMediation), firstPlay, false, closeFallback, nullptr},
        {"fallback failed to show", WorldOptions().Arrange(badFallback), firstPlay, false, justFrames, nullptr},
        {"fallback not ready", WorldOptions().Arrange(failAll), firstPlay, true, {}, "Interstitial ad is not ready yet."},
        {"debug mode", WorldOptions().AdsDebug(), firstPlay, true, {}, nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.options);
        // Settling takes 30 frames, or 0.5 s. A failed load is retried only after 2 s, so a
        // network scripted to fail is still empty when the gate is called.
        w.Settle();
        if (c.before) c.before(w);
        int runs = 0;
        w.ads->ShowAdUnit([&runs] { ++runs; }, "motor_sim");
        // Checked before any further frame runs, which separates paths that continue at once from
        // those that wait for an ad to end.
        EXPECT_EQ(runs, c.runsInsideCall ? 1 : 0);
        if (c.finish) c.finish(w);
        // 120 frames are 2 s, long enough for late callbacks to show up as a second run.
        w.Frames(120);  // whatever else arrives later must not run it again
        EXPECT_EQ(runs, 1);
        if (c.logLine) {
            EXPECT_TRUE(w.log.ContainsText(c.logLine)) << c.logLine;
        }
    }
}

TEST(AdsManagerGate, MediationAdReportsItsLifeInOrder) {
    World w;
    w.Settle();
    w.MarkFirstPlay();
    // Start-up already produced events. The attribution list is read from this index on, while the
    // analytics list is simply cleared.
    const std::size_t attributionBefore = w.attribution->Events().size();
    w.analytics->Clear();
    bool opened = false;
    w.ads->ShowAdUnit([&opened] { opened = true; }, "bike_select");
    // The flag is up while the ad covers the game and must be down again once the ad is closed.
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    w.Frames(2);
    w.mediation->ClickShownAd();
    w.mediation->CloseShownAd();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);

    std::vector<std::string> attributionNames;
    for (std::size_t i = attributionBefore; i < w.attribution->Events().size(); ++i)
        attributionNames.push_back(w.attribution->Events()[i].name);
    EXPECT_EQ(attributionNames,
              (std::vector<std::string>{"af_inters_logicgame", "af_inters_successfullyloaded", "af_inters_displayed"}));
    std::vector<std::string> placements;
    // The first parameter carries the event text. Each callback reports twice, first bare and then
    // with the placement added, so one click and one close give four entries.
    for (const auto& e : w.analytics->Events())
        if (e.name == "inter_ad") placements.push_back(std::get<std::string>(e.parameters.at(0).value));
    EXPECT_EQ(placements, (std::vector<std::string>{"InterstitialAdClickEvent", "InterstitialAdClickEvent_bike_select",
                                                    "InterstitialAdClosedEvent", "InterstitialAdClosedEvent_bike_select"}));
}

TEST(AdsManagerGate, ContinuationThatThrowsStillRunsOnceAndPacingRestarts) {
    // A pause of 3 s fits within the 200 frames run below, which last about 3.33 s.
    World w(WorldOptions().Interval(3));
    w.Settle();
    w.MarkFirstPlay();
    int runs = 0;
    w.ads->ShowAdUnit(
        [&runs] {
            ++runs;
            throw std::runtime_error("screen went away");
        },
        "refuel");
    w.Frames(2);
    w.mediation->CloseShownAd();
    EXPECT_EQ(runs, 1);
    // The exception is caught on the way and logged, so CloseShownAd returns normally and the
    // pause still starts.
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Exception, "screen went away"));
    EXPECT_FALSE(w.ads->doneAdsInterval);
    w.Frames(200);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(w.ads->doneAdsInterval);
}

// The pause after an interstitial is ads_interval_android seconds of real time, whatever the
// time scale.
TEST(AdsManagerGate, PacingIntervalIsRealTimeFromTheRemoteValue) {
    World w(WorldOptions().Interval(10));
    w.Settle();
    w.MarkFirstPlay();
    // Slowing game time to a quarter tells the two clocks apart: a 10 s pause counted in game time
    // would last 40 s of real time.
    w.engine.time().timeScale = 0.25f;
    w.ads->ShowAdUnit([] {}, "play");
    w.Frames(2);
    w.mediation->CloseShownAd();
    ASSERT_FALSE(w.ads->doneAdsInterval);

    w.Frames(9 * 4, 0.25f);  // 9 s of real time, 2.25 s of game time
    EXPECT_FALSE(w.ads->doneAdsInterval);
    // Cleared so that the "miss time" text can only come from the call that follows.
    w.log.Clear();
    int runs = 0;
    w.ads->ShowAdUnit([&runs] { ++runs; }, "play");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(w.log.ContainsText("miss time"));

    // Five more frames of 0.25 s bring the real time since closing to 10.25 s, past the 10 s
    // limit, while game time has moved only about 2.56 s.
    w.Frames(5, 0.25f);
    EXPECT_TRUE(w.ads->doneAdsInterval);
}

TEST(AdsManagerGate, MediationRevenueGoesToAnalyticsAndAttributionInOrder) {
    World w(WorldOptions().Arrange([](World& world) {
        engine::LocalMediation::LoadScript paid;
        paid.networkName = "Some Network";
        paid.placement = "menu";
        paid.revenue = 0.0125;
        paid.testAd = false;
        // Queued before the managers exist, so the first interstitial they load is this paid one.
        world.mediation->QueueLoad(MediationAdKind::Interstitial, paid);
    }));
    w.Settle();
    w.MarkFirstPlay();
    w.ads->ShowAdUnit([] {}, "play");
    w.Frames(2);

    // The parameters are compared as a sequence, so their order is part of the expectation as well
    // as their values.
    const std::vector<engine::AnalyticsParameter> expected{
        {"ad_platform", "AppLovin"}, {"ad_source", "Some Network"}, {"ad_unit_name", ads_test::kMediationUnit},
        {"ad_format", "INTER"},      {"value", 0.0125},             {"currency", "USD"},
    };
    std::vector<engine::RecordedAnalyticsEvent> revenue;
    // Parameter 3 is the ad format, and matching it leaves out impressions of other formats. The
    // name is tested first, so at(3) is reached only for impression events.
    for (const auto& e : w.analytics->Events())
        if (e.name.starts_with("ad_impression") && e.parameters.at(3).value == engine::AnalyticsValue("INTER"))
            revenue.push_back(e);
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0], (engine::RecordedAnalyticsEvent{"ad_impression", expected}));
    EXPECT_EQ(revenue[1], (engine::RecordedAnalyticsEvent{"ad_impression_abi", expected}));

    std::vector<engine::AdRevenueReport> reports;  // the banner reports its own (test) revenue too
    for (const auto& r : w.attribution->RevenueReports())
        if (r.mediationNetwork == "mediation") reports.push_back(r);
    ASSERT_EQ(reports.size(), 1u);
    const engine::AdRevenueReport& report = reports[0];
    EXPECT_EQ(report.monetizationNetwork, "Some Network");
    EXPECT_DOUBLE_EQ(report.revenue, 0.0125);
    EXPECT_EQ(report.currency, "USD");
    // These values differ from the analytics parameters: the platform name starts with a
    // lower-case letter, the amount is text and the placement is added.
    EXPECT_EQ(report.additionalParameters,
              (engine::AttributionValues{{"ad_platform", "appLovin"},
                                         {"ad_source", "Some Network"},
                                         {"ad_unit_name", ads_test::kMediationUnit},
                                         {"ad_format", "INTER"},
                                         {"placement", "menu"},
                                         {"value", "0.0125"},
                                         {"currency", "USD"}}));
}

TEST(AdsManagerCreation, RateKeyMarksFirstPlayAndDebugSkipsTheService) {
    // The key is stored in Arrange because the manager looks at it while being created; no frame
    // runs before the checks.
    World rated(WorldOptions().Arrange([](World& w) { w.prefs.SetInt("Rate", 1); }));
    EXPECT_TRUE(rated.ads->IsDone());
    EXPECT_EQ(rated.mediation->InitializeCount(), 1);
    EXPECT_TRUE(rated.mediation->SdkKeyIs(rated.settings.GetString("mediation.sdk_key")));
    // The service must receive the key from the settings, yet the key must not appear in the log.
    EXPECT_FALSE(rated.log.ContainsText(rated.settings.GetString("mediation.sdk_key")));

    // This world resets the process-wide values while the first is still alive, so the checks on
    // the first one are finished before it is built.
    World debug(WorldOptions().AdsDebug().Arrange([](World& w) { w.prefs.SetInt("Rate", 1); }));
    EXPECT_FALSE(debug.ads->IsDone());
    EXPECT_EQ(debug.mediation->InitializeCount(), 0);
}

}  // namespace
