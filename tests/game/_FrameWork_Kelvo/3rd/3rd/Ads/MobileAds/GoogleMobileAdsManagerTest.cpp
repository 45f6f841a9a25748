/*
 * Runs the mobile ads manager inside a complete ads world and checks what reaches the screen, the
 * log, analytics and attribution. Scripts for the first loads go in through Arrange, because the
 * world has already loaded a banner by the time Settle returns. After that a test calls the
 * manager and steps frames to let the ad answers arrive. Interstitial offers are different: when
 * no ad can be shown, the continuation runs inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"

namespace {

using ads_test::World;
using ads_test::WorldOptions;

TEST(GoogleMobileAdsManagerBanner, StartsHiddenAndShowsOnReload) {
    World w;
    w.Settle();
    // A fatal check, because the lines after it make sense only with a banner view present.
    ASSERT_NE(w.mobile->Banner(), nullptr);
    EXPECT_FALSE(w.mobile->IsBannerShowing());
    EXPECT_FALSE(w.mobileAds->ShownBanner().has_value());
    EXPECT_EQ(w.mobileAds->LastBannerRequest().extras, (std::map<std::string, std::string>{{"collapsible", "bottom"}}));

    w.mobile->ReloadBannerAds();
    w.Frames(2);
    ASSERT_TRUE(w.mobileAds->ShownBanner().has_value());
    EXPECT_EQ(w.mobileAds->ShownBanner()->position, engine::AdPosition::Bottom);
    // The reload ends with a single view on record, not one more beside the first.
    EXPECT_EQ(w.mobileAds->BannerViewCount(), 1);
}

// Every reload unhooks before it hooks, so each handler runs once per event however often the
// banner was reloaded.
TEST(GoogleMobileAdsManagerBanner, ReloadedManyTimesStillOneHandlerRunPerEvent) {
    World w;
    w.Settle();
    // The banner loaded during Settle has already reported a paid event, so only the difference
    // counts.
    const int paidBefore = w.EventCount("ad_impression_abi");
    w.mobileAds->QueueBannerLoad(engine::BannerAdScript::NoFill("nothing to show"));
    // All ten requests go out before any frame runs, so their answers arrive as one batch: the
    // queued script makes one of them fail, and the default fills the other nine.
    for (int i = 0; i < 10; ++i) w.mobile->ReloadBannerAds();
    // Cleared before the answers come in, so the failure line counted below belongs to this batch.
    w.log.Clear();
    w.Frames(2);

    EXPECT_EQ(w.EventCount("ad_impression_abi") - paidBefore, 9);  // nine filled loads, one paid each
    // Each comparison adds 1 or 0. A handler hooked twice would log the one failure twice and give
    // 2.
    std::size_t failures = 0;
    for (const auto& entry : w.log.Entries())
        failures += entry.text.find("Banner view failed to load an ad with error : nothing to show") != std::string::npos;
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(w.mobile->BannerRetryAttempt(), 0);  // a later load in the batch filled
    // The counter is back at zero, yet a LoadBannerAds call is still scheduled.
    EXPECT_TRUE(w.mobile->IsInvoking("LoadBannerAds"));
}

TEST(GoogleMobileAdsManagerBanner, RevenueReportHasItsParametersInOrder) {
    World w(WorldOptions().Arrange([](World& world) {
        engine::BannerAdScript earning;
        earning.testAd = false;
        // The amount is in millionths of the currency unit: 1500000 / 1000000 gives the 1.5
        // expected in both reports.
        earning.value = {1500000, "EUR"};
        earning.adapterClassName = "SomeAdapter";
        earning.adSourceName = "Some Source";
        world.mobileAds->QueueBannerLoad(earning);
    }));
    w.Settle();

    // Vectors compare element by element, so the same parameters in another order would fail.
    const std::vector<engine::AnalyticsParameter> expected{
        {"ad_platform", "SomeAdapter"}, {"ad_source", "Some Source"}, {"ad_unit_name", ads_test::kBannerUnit},
        {"ad_format", "BANNER"},        {"value", 1.5},               {"currency", "USD"},
    };
    ASSERT_EQ(w.EventCount("ad_impression_abi"), 1);
    // The event goes out under the one name only; a second copy under this one would count the
    // revenue twice.
    EXPECT_EQ(w.EventCount("ad_impression"), 0);
    for (const auto& e : w.analytics->Events())
        if (e.name == "ad_impression_abi") {
            EXPECT_EQ(e.parameters, expected);
        }
    EXPECT_TRUE(w.log.ContainsText("Banner view paid 1500000 EUR."));

    // Fatal, since the next line reads element 0.
    ASSERT_EQ(w.attribution->RevenueReports().size(), 1u);
    const engine::AdRevenueReport& report = w.attribution->RevenueReports()[0];
    EXPECT_EQ(report.monetizationNetwork, "Some Source");
    EXPECT_EQ(report.mediationNetwork, "mobile_ads");
    EXPECT_DOUBLE_EQ(report.revenue, 1.5);
    // Attribution takes its values as text, so 1.5 becomes "1.5", and it also gets a placement,
    // which is empty for a banner.
    EXPECT_EQ(report.additionalParameters,
              (engine::AttributionValues{{"ad_platform", "SomeAdapter"},
                                         {"ad_source", "Some Source"},
                                         {"ad_unit_name", ads_test::kBannerUnit},
                                         {"ad_format", "BANNER"},
                                         {"placement", ""},
                                         {"value", "1.5"},
                                         {"currency", "USD"}}));
}

// Without a loaded adapter the report fails before either service is called, so neither gets half
// of it. The failure ends in the log and doesn't leave the handler.
TEST(GoogleMobileAdsManagerBanner, PaidEventWithoutLoadedAdapterSendsNothing) {
    World w(WorldOptions().Arrange([](World& world) {
        engine::BannerAdScript anonymous;
        anonymous.hasLoadedAdapter = false;
        world.mobileAds->QueueBannerLoad(anonymous);
    }));
    w.Settle();
    EXPECT_EQ(w.EventCount("ad_impression_abi"), 0);
    EXPECT_TRUE(w.attribution->RevenueReports().empty());
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "Banner revenue report failed"));
}

TEST(GoogleMobileAdsManagerFallback, NoAdReadyLeavesResumeFromAdsSetAndPacingAlone) {
    World w(WorldOptions().Arrange([](World& world) { world.mobileAds->QueueInterstitialLoad(engine::InterstitialAdScript::NoFill()); }));
    w.Settle();
    int runs = 0;
    w.mobile->ShowAdInter([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    // No ad went up, so no closing will clear the flag; it stays set after the call.
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    // The pacing interval starts with an ad that was shown, so a failed attempt doesn't use it up.
    EXPECT_TRUE(w.mobile->doneAdsInterval);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "Interstitial ad is not ready yet."));

    // During its own pacing interval it runs at once and touches nothing.
    AppOpenAdManager::ResumeFromAds = false;
    // False means that the interval is still running.
    w.mobile->doneAdsInterval = false;
    w.log.Clear();
    w.mobile->ShowAdInter([&runs] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(w.log.Entries().size(), 0u);
}

// Debug mode still initializes the service once but creates no banner, even on an explicit reload
// and show. The interstitial continuation runs without a frame in between.
TEST(GoogleMobileAdsManagerDebug, NoBannerAndContinuationAtOnce) {
    World w(WorldOptions().MobileAdsDebug());
    w.Settle();
    w.mobile->ReloadBannerAds();
    w.mobile->ShowBanner();
    EXPECT_EQ(w.mobile->Banner(), nullptr);
    EXPECT_EQ(w.mobileAds->BannerViewCount(), 0);
    EXPECT_EQ(w.mobileAds->InitializeCount(), 1);
    int runs = 0;
    w.mobile->ShowAdInter([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

}  // namespace
