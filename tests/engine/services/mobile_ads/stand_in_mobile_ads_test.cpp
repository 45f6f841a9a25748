#include "engine/services/mobile_ads/stand_in_mobile_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/mobile_ads/full_screen_stage.h"

namespace engine {
namespace {

constexpr const char* kUnit = "ca-app-pub-1234567890123456/1234567890";

struct BannerRecorder {
    std::vector<std::string> heard;
    void Loaded() { heard.push_back("loaded"); }
    void Failed(const LoadAdError& error) { heard.push_back("failed " + error.message); }
    void Paid(const AdValue& value) { heard.push_back("paid " + std::to_string(value.valueMicros) + " " + value.currencyCode); }
    // The view is given a plain pointer to this recorder. The tests declare the recorder before
    // the view, so that the view's handle, destroyed in reverse order, goes first.
    void Listen(BannerView& view) {
        view.OnBannerAdLoaded.AddListener(this, &BannerRecorder::Loaded);
        view.OnBannerAdLoadFailed.AddListener(this, &BannerRecorder::Failed);
        view.OnAdPaid.AddListener(this, &BannerRecorder::Paid);
    }
};

class StandInMobileAdsTest : public ::testing::Test {
protected:
    StandInMobileAdsTest() : ads(MobileAdsService::Install<StandInMobileAds>(engine)) {
        // The interstitial test closes the ad itself and expects that call to succeed, so the
        // stage must not have closed it on a timer before.
        FullScreenAdStage::Of(engine).SetAutoCloseSeconds(-1.0);
    }

    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and Install needs a
    // constructed engine.
    StandInMobileAds& ads;
};

TEST_F(StandInMobileAdsTest, BannerAnswersLaterATestAdPaysZeroAndShowsOnlyWithAnAd) {
    BannerRecorder recorder;
    std::shared_ptr<BannerView> view = ads.CreateBannerView(kUnit, AdSize::AnchoredAdaptiveFullWidth(ScreenOrientation::Portrait),
                                                            AdPosition::Bottom);
    recorder.Listen(*view);
    BannerAdScript earning;
    // 2500000 micros would be 2.50 USD, yet the event expected below is "paid 0 USD".
    earning.value = {2500000, "USD"};  // a test ad still reports nothing
    ads.QueueBannerLoad(earning);
    view->LoadAd(TargetedAdRequest{}.AddExtra("collapsible", "bottom"));
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FALSE(ads.ShownBanner().has_value());
    engine.Step(0.1f);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "paid 0 USD"}));
    ASSERT_TRUE(ads.ShownBanner().has_value());
    view->Hide();
    EXPECT_FALSE(ads.ShownBanner().has_value());
    // Hide only takes the banner off the screen; the ad stays loaded, so its response info can
    // still be read.
    ASSERT_TRUE(view->GetResponseInfo().has_value());
    EXPECT_EQ(view->GetResponseInfo()->loadedAdapterResponseInfo->adSourceName, "Test Source");
}

TEST_F(StandInMobileAdsTest, DestroyedOrDroppedViewsRaiseNothing) {
    BannerRecorder recorder;
    std::shared_ptr<BannerView> view = ads.CreateBannerView(kUnit, AdSize{}, AdPosition::Bottom);
    recorder.Listen(*view);
    view->LoadAd({});
    view->Destroy();
    std::shared_ptr<BannerView> dropped = ads.CreateBannerView(kUnit, AdSize{}, AdPosition::Bottom);
    recorder.Listen(*dropped);
    dropped->LoadAd({});
    // Dropping the last handle the test holds has to silence the pending load just as Destroy does
    // above, where the handle is kept.
    dropped.reset();
    // A banner load is answered after a single step of this length, so three steps leave room for
    // a stray answer to show up.
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FALSE(ads.ShownBanner().has_value());
}

TEST_F(StandInMobileAdsTest, InterstitialShowsOnceOnTheStageAndClosesByScript) {
    std::shared_ptr<InterstitialAd> ad;
    ads.LoadInterstitial(kUnit, TargetedAdRequest{}.AddKeyword("cars"),
                         [&ad](std::shared_ptr<InterstitialAd> loaded, std::optional<LoadAdError>) { ad = std::move(loaded); });
    EXPECT_EQ(ad, nullptr);
    engine.Step(0.1f);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ads.LastInterstitialRequest().keywords, (std::set<std::string>{"cars"}));
    std::vector<std::string> heard;
    // Added before the paid handler although "paid 0" is expected first: the list follows the
    // order of the events, not of registration.
    ad->AddClosedHandler([&heard] { heard.push_back("closed"); });
    ad->AddPaidHandler([&heard](const AdValue& v) { heard.push_back("paid " + std::to_string(v.valueMicros)); });
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    engine.Step(0.1f);
    EXPECT_TRUE(ads.IsInterstitialOnScreen());
    // No step follows before the list is compared, so the closed handler has to run inside this
    // call.
    EXPECT_TRUE(ads.CloseInterstitialOnScreen());
    EXPECT_EQ(heard, (std::vector<std::string>{"paid 0", "closed"}));
}

}  // namespace
}  // namespace engine
