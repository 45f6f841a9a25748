#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/mobile_ads/mobile_ads_service.h"
#include "engine/services/mobile_ads/stand_in_native_ads.h"

namespace engine {

// How one banner load of the stand-in answers.
struct BannerAdScript {
    std::string loadError;  // not empty: the load fails with this message
    bool paid = true;       // a paid event follows the loaded event
    AdValue value{0, "USD"};
    bool testAd = true;     // a test ad always reports a value of 0
    bool hasResponseInfo = true;
    bool hasLoadedAdapter = true;
    std::string adapterClassName = "TestAdapter";
    std::string adSourceName = "Test Source";

    static BannerAdScript NoFill(std::string message = "No fill.");
};

// How one interstitial load of the stand-in answers, and how its ad behaves when shown.
struct InterstitialAdScript {
    int loadFrames = 1;        // frames until the load answers
    std::string loadError;     // not empty: the load fails with this message
    std::string presentError;  // not empty: showing fails with this message
    bool paid = true;          // a paid event follows the impression
    AdValue value{0, "USD"};
    bool testAd = true;

    static InterstitialAdScript NoFill(std::string message = "No fill.");
};

// The banners, interstitials and native ads (StandInNativeAds) of the headless game, the
// desktop and tests. Banner loads
// answer after a set real time (the next frame by default); a view starts shown and counts
// as on screen while shown with an ad. A shown interstitial goes up on the FullScreenAdStage
// on the next frame and closes when the stage's auto-close time has passed or
// CloseInterstitialOnScreen is called. Unscripted loads fill unless the settings
// "mobile_ads.banner_fill" / "mobile_ads.interstitial_fill" are false. The stand-in has no
// threads, so its events always come on the main loop; the main-thread switch is only kept.
class StandInMobileAds final : public MobileAdsService {
public:
    static constexpr std::string_view kBannerFillKey = "mobile_ads.banner_fill";
    static constexpr std::string_view kInterstitialFillKey = "mobile_ads.interstitial_fill";
    static constexpr std::string_view kBannerLoadSecondsKey = "mobile_ads.banner_load_seconds";
    static constexpr std::string_view kInterstitialStageKind = "interstitial";

    explicit StandInMobileAds(Engine& engine);
    ~StandInMobileAds() override;

    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    bool RaisesAdEventsOnMainThread() const override;
    void Initialize(InitializationCallback done) override;
    std::shared_ptr<BannerView> CreateBannerView(std::string_view adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(std::string_view adUnitId, const TargetedAdRequest& request,
                          InterstitialLoadCallback done) override;
    std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(std::string_view adUnitId) override;
    std::optional<BannerOnScreen> ShownBanner() const override;

    void QueueBannerLoad(BannerAdScript script);
    void SetDefaultBannerScript(BannerAdScript script);
    void SetBannerLoadSeconds(double seconds);
    void QueueInterstitialLoad(InterstitialAdScript script);
    void SetDefaultInterstitialScript(InterstitialAdScript script);

    StandInNativeAds& Native();
    const StandInNativeAds& Native() const;

    bool IsInterstitialOnScreen() const;
    bool CloseInterstitialOnScreen();

    int InitializeCount() const;
    int BannerViewCount() const;  // views created
    int BannerLoadCount() const;
    int InterstitialLoadCount() const;
    int InterstitialShowCount() const;
    // Of the latest load of each kind; held in memory only.
    const TargetedAdRequest& LastBannerRequest() const;
    const TargetedAdRequest& LastInterstitialRequest() const;
    const std::string& LastInterstitialUnit() const;

private:
    class Banner;
    class Interstitial;
    struct Core;

    std::shared_ptr<Core> core_;
};

}  // namespace engine
