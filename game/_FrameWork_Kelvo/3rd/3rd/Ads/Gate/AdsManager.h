#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/Capping.h"
#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "engine/services/mediation/mediation_types.h"
#include "engine/tasks/task.h"

// The interstitial gate behind every ad-gated screen transition, and the mediation ads it
// keeps loaded (an interstitial, and a rewarded ad nothing offers yet). ShowAdUnit runs the
// caller's continuation exactly once: at once when no interstitial is due, else when the
// interstitial goes away. An interstitial is due only after the first play ("done_ads"),
// with the no-ads flag ("NoAds") off and the pacing interval passed; when the mediation one
// is not ready the fallback interstitial of GoogleMobileAdsManager takes the transition.
// The first copy keeps its object across scene loads; later copies destroy theirs.
class AdsManager : public engine::Component {
    VS_CLASS(AdsManager)

public:
    // Settings holding the mediation SDK key and ad units (never in code, never logged).
    static constexpr std::string_view kSdkKeySettingKey = "mediation.sdk_key";
    static constexpr std::string_view kInterstitialUnitSettingKey = "mediation.interstitial_unit";
    static constexpr std::string_view kRewardedUnitSettingKey = "mediation.rewarded_unit";
    static constexpr std::string_view kDoneAdsKey = "done_ads";
    static constexpr std::string_view kNoAdsKey = "NoAds";
    static constexpr std::string_view kRateKey = "Rate";
    // Consecutive failed loads double the retry delay: 2, 4, ... 64 seconds.
    static constexpr int kMaxRetryExponent = 6;
    static constexpr float kReloadAfterCloseSeconds = 0.5f;
    static constexpr float kFirstRewardedLoadSeconds = 0.3f;
    static constexpr float kRewardedWaitSeconds = 0.2f;

    static inline engine::Ref<AdsManager> instance;

    // The pacing interval has passed: an interstitial may show.
    bool doneAdsInterval = true;
    // Real seconds between the reward and the rewarded continuation; set at creation.
    std::optional<float> waitRewarded;
    static inline std::function<void()> actionRewarded;
    static inline std::function<void()> actionFullAds;
    // Placement of the latest gate call outside debug mode; suffixes click and close events.
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;
    // Back to these values at a restart (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("AdsManager", [] {
        instance = nullptr;
        actionRewarded = nullptr;
        actionFullAds = nullptr;
        forceAdsPosition.clear();
        rewardAdsPosition.clear();
    })
    std::optional<Capping> capping;
    // Debug mode: no mediation service, and every continuation runs at once.
    bool isDebug = false;
    const std::string InterstitialAdUnitId;
    const std::string RewardedAdUnitId;

    AdsManager();

    // The gate. `hasAd` runs just before a mediation interstitial shows; `ignore_ads_interval`
    // skips the pacing test.
    void ShowAdUnit(std::function<void()> actionDone, std::string_view position, std::function<void()> hasAd = {},
                    bool ignore_ads_interval = false);
    // Marks the first play (stored once, flushed at once).
    void SetDone();
    bool IsDone() const;
    bool IsNoAds() const;

    void LoadInterstitial();
    void LoadRewardedAd();
    void LogAdEvent(std::string_view evName, std::string_view placement, std::string_view error);
    // Nothing in the game offers the rewarded ad yet.
    void ShowRewardVideo(std::function<void()> actionDone, std::string_view position);
    // A short toast.
    void ShowMessage(std::string_view msg);

    engine::Task<> WaitEndAdsInterval();
    engine::Task<> WaitRewarded();

    void InitializeInterstitialAds();
    void InitializeRewardedAds();

    // Mediation service events.
    void InterstitialOnAdLoadedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void InterstitialOnAdLoadFailedEvent(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
    void InterstitialOnAdDisplayedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void InterstitialOnAdDisplayFailedEvent(const std::string& adUnitId,
                                            const std::optional<engine::MediationErrorInfo>& errorInfo,
                                            const engine::MediationAdInfo& adInfo);
    void InterstitialOnAdClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void InterstitialOnAdHiddenEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void InterstitialOnAdRevenuePaidEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void RewardedOnAdLoadedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void RewardedOnAdLoadFailedEvent(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
    void RewardedOnAdDisplayFailedEvent(const std::string& adUnitId,
                                        const std::optional<engine::MediationErrorInfo>& errorInfo,
                                        const engine::MediationAdInfo& adInfo);
    void RewardedOnAdDisplayedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void RewardedOnAdClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void RewardedOnAdHiddenEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
    void RewardedOnAdReceivedRewardEvent(const std::string& adUnitId, const engine::MediationReward& reward,
                                         const engine::MediationAdInfo& adInfo);
    void RewardedOnAdRevenuePaidEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);

    // Public operations that only scene data may bind.
    void SetAdsInterval();
    void CheckResetAdsInterval();
    void ReinitAdSdk();
    bool CheckInternet() const;
    void TryInitAndRequestAd();
    void LoadFullAds();

    // For tests and tools.
    bool IsAdsShowing() const { return isAdsShowing; }
    std::int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    std::int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    // Runs the stored continuations of a closed or failed interstitial.
    void CloseSteps();
    void ReportRevenue(const engine::MediationAdInfo& adInfo);
    static int GameSeconds();

    const std::string sdkKey_;
    bool isAdsShowing = false;
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;
    std::int32_t tracking_timeLoadAds = 0;
};
