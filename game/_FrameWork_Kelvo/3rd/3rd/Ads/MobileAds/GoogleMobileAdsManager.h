#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "engine/services/mobile_ads/banner_view.h"
#include "engine/services/mobile_ads/interstitial_ad.h"
#include "engine/tasks/task.h"

// Drives the mobile-ads service for the bottom banner, which stays up from the first scene
// switch on and loads a fresh ad whenever a screen asks, and for the fallback interstitial
// the interstitial gate uses when its own ad is not ready. The fallback keeps its own pacing
// flag. Banner revenue is reported to analytics and attribution. The first copy keeps its
// object across scene loads; later copies destroy theirs.
class GoogleMobileAdsManager : public engine::Component {
    VS_CLASS(GoogleMobileAdsManager)

public:
    // Settings holding the ad units (never in code, never logged).
    static constexpr std::string_view kInterstitialUnitSettingKey = "mobile_ads.interstitial_unit";
    static constexpr std::string_view kBannerUnitSettingKey = "mobile_ads.banner_unit";
    // The one keyword of every fallback interstitial request.
    static constexpr std::string_view kInterstitialKeyword = "vehicle simulator";
    static constexpr int kMaxRetryExponent = 6;
    static constexpr float kReloadAfterCloseSeconds = 0.5f;

    static inline engine::Ref<GoogleMobileAdsManager> instance;

    // The fallback's own pacing interval has passed: a fallback interstitial may show.
    bool doneAdsInterval = true;
    const std::string InterAdUnitId;
    const std::string BannerAdUnitId;
    // Debug mode: no banner and no fallback interstitial; ShowAdInter runs its continuation
    // at once.
    bool isDebug = false;

    GoogleMobileAdsManager();

    // Loads a new ad into the banner view and shows the banner. Screens call it as they show.
    void ReloadBannerAds();
    void ShowBanner();
    void HideBanner();
    // The fallback interstitial: runs `action` exactly once, at once or when the ad closes or
    // fails to show.
    void ShowAdInter(std::function<void()> action);

    void LoadBannerAds();
    void LoadInterstitialAd();
    void InitialAds();
    void CreateBannerView();
    void RegisterBannerEventHandlers();
    void RemoveListener();
    void RegisterInterEventHandlers(engine::InterstitialAd& ad);

    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed(const engine::LoadAdError& error);
    void OnAdPaid(const engine::AdValue& adValue);

    engine::Task<> WaitEndAdsInterval();

    // Public operations that only scene data may bind.
    void SetAdsInterval();
    void DestroyBanner();

    // For tests and tools.
    bool IsBannerShowing() const { return isBannerShowing; }
    engine::BannerView* Banner() const { return bannerViewAd.get(); }
    bool HasInterstitial() const { return interstitialAd != nullptr; }
    std::int32_t BannerRetryAttempt() const { return bannerRetryAttempt; }
    std::int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnInterstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad, const engine::LoadAdError* error);
    void OnInterstitialClosed();
    void OnInterstitialFailed();
    // The close of a fallback ad: its continuation, then the pacing and the next load.
    void EndFullScreenAd();

    bool isBannerShowing = false;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::BannerView> bannerViewAd;
    static inline std::function<void()> actionFullAds;
    // Back to these values at a restart (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("GoogleMobileAdsManager", [] {
        instance = nullptr;
        actionFullAds = nullptr;
    })
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t bannerRetryAttempt = 0;
};
