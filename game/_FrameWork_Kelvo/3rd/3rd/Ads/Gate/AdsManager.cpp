/*
 * Shows interstitial and rewarded ads through the mediation service and holds the game's next step
 * until they end. Awake starts the SDK, whose initialized event attaches the ad handlers and
 * begins loading; failed loads and closed ads schedule the next load. ShowAdUnit and
 * ShowRewardVideo park the caller's continuation in a slot, and later ad events take it out and
 * run it. Interstitials are paced by doneAdsInterval, which is cleared when one shows and set
 * again by a timer. With no mediation interstitial ready, the request goes to
 * GoogleMobileAdsManager.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"

#include <utility>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"
#include "2_Toolkit/Utilities/KeptInstance.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/AnalyticsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/device/android_bridge.h"
#include "engine/platform/format.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/attribution_service.h"
#include "engine/services/attribution/mediation_networks.h"
#include "engine/services/mediation/mediation_ids.h"
#include "engine/services/mediation/mediation_service.h"

namespace {

// Both serve as the event name in LogAdEvent; the particular step, such as a load or a click,
// travels in the placement argument.
constexpr std::string_view kInterAd = "inter_ad";
constexpr std::string_view kRewardAd = "reward_ad";
// How the revenue reports name the mediation platform, to analytics and to attribution.
constexpr std::string_view kAnalyticsPlatformName = "AppLovin";
constexpr std::string_view kAttributionPlatformName = "appLovin";

engine::MediationService& Mediation() { return engine::MediationService::Current(); }

// Attribution is reporting only: a failing service must not stop an ad flow.
void SendAttributionEvent(std::string_view name) {
    AdFlow::RunReport("Attribution event", [name] { engine::AttributionService::Current().SendEvent(name); });
}

}  // namespace

AdsManager::AdsManager()
    : InterstitialAdUnitId(engine::MediationAdUnitIdSetting(engine::Settings::Current(), kInterstitialUnitSettingKey)),
      RewardedAdUnitId(engine::MediationAdUnitIdSetting(engine::Settings::Current(), kRewardedUnitSettingKey)),
      sdkKey_(engine::MediationSdkKeySetting(engine::Settings::Current(), kSdkKeySettingKey)) {
    // Invoke refers to these methods by string, so the names here must match the ones passed to
    // Invoke below.
    RegisterMethod("LoadInterstitial", &AdsManager::LoadInterstitial);
    RegisterMethod("LoadRewardedAd", &AdsManager::LoadRewardedAd);
}

void AdsManager::Awake() {
    // An object that fails the claim stops before it touches the SDK, so it adds no second set of
    // listeners.
    if (!ClaimKeptInstance(instance, this)) return;
    // In debug mode the SDK is not started here, and both show methods run their continuation at
    // once instead of waiting for an ad event.
    if (isDebug) return;
    capping = Capping(0, 0, 0, 0, 0);
    waitRewarded = kRewardedWaitSeconds;
    engine::MediationService& mediation = Mediation();
    // Attached before InitializeSdk, so the event cannot be missed even if it is raised during
    // that call.
    mediation.OnSdkInitialized.AddListener(this, &AdsManager::OnSdkInitialized);
    mediation.SetSdkKey(sdkKey_);
    mediation.InitializeSdk();
    // A stored kRateKey also sets the done mark, which ShowAdUnit requires before it shows
    // anything.
    if (engine::Preferences::Current().HasKey(kRateKey)) SetDone();
}

// Clears the slots only if this is the kept instance or none is left; destroying a duplicate while
// another manager is kept skips the block.
void AdsManager::OnDestroy() {
    // The kept manager goes only with the app; what it held must never run in a later run.
    if (instance.Get() == this || !instance) {
        // This continuation came through AdFlow::Counted, so emptying the slot unrun adds to the
        // tally's dropped count once no other copy is left.
        actionFullAds = nullptr;
        actionRewarded = nullptr;
        forceAdsPosition.clear();
        rewardAdsPosition.clear();
    }
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsManager::InitializeInterstitialAds() {
    engine::MediationAdEvents& events = Mediation().Interstitial;
    // The handlers go on before the first load below, so its result always finds a listener.
    events.OnAdLoaded.AddListener(this, &AdsManager::InterstitialOnAdLoadedEvent);
    events.OnAdLoadFailed.AddListener(this, &AdsManager::InterstitialOnAdLoadFailedEvent);
    events.OnAdDisplayed.AddListener(this, &AdsManager::InterstitialOnAdDisplayedEvent);
    events.OnAdDisplayFailed.AddListener(this, &AdsManager::InterstitialOnAdDisplayFailedEvent);
    events.OnAdClicked.AddListener(this, &AdsManager::InterstitialOnAdClickedEvent);
    events.OnAdHidden.AddListener(this, &AdsManager::InterstitialOnAdHiddenEvent);
    events.OnAdRevenuePaid.AddListener(this, &AdsManager::InterstitialOnAdRevenuePaidEvent);
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    engine::MediationRewardedEvents& events = Mediation().Rewarded;
    events.OnAdLoaded.AddListener(this, &AdsManager::RewardedOnAdLoadedEvent);
    events.OnAdLoadFailed.AddListener(this, &AdsManager::RewardedOnAdLoadFailedEvent);
    events.OnAdDisplayed.AddListener(this, &AdsManager::RewardedOnAdDisplayedEvent);
    events.OnAdDisplayFailed.AddListener(this, &AdsManager::RewardedOnAdDisplayFailedEvent);
    events.OnAdClicked.AddListener(this, &AdsManager::RewardedOnAdClickedEvent);
    events.OnAdHidden.AddListener(this, &AdsManager::RewardedOnAdHiddenEvent);
    events.OnAdRevenuePaid.AddListener(this, &AdsManager::RewardedOnAdRevenuePaidEvent);
    events.OnAdReceivedReward.AddListener(this, &AdsManager::RewardedOnAdReceivedRewardEvent);
    // The first rewarded load is delayed, while the first interstitial load starts at once.
    Invoke("LoadRewardedAd", kFirstRewardedLoadSeconds);
}

// Checks run in order: debug, the done and no-ads marks, pacing, a ready mediation ad, then the
// fallback manager. A path that shows nothing runs actionDone at once, so the caller's transition
// goes on; otherwise it is parked or handed to the fallback. hasAd is called only when the
// mediation interstitial is about to show, and ignore_ads_interval skips the pacing check alone.
void AdsManager::ShowAdUnit(std::function<void()> actionDone, std::string_view position, std::function<void()> hasAd,
                            bool ignore_ads_interval) {
    if (!actionDone) {
        engine::Log::Error("ShowAdUnit needs a continuation; an empty one was given");
        // Calling an empty std::function throws, so a do-nothing one takes its place and the paths
        // below need no check.
        actionDone = [] {};
    }
    // Wrapped before the early exits, so continuations that run without an ad are in the tally
    // too.
    actionDone = AdFlow::Counted(std::move(actionDone));
    if (isDebug) {
        actionDone();
        return;
    }
    // The click and close handlers append this to an event name: position "home" logs
    // "InterstitialAdClosedEvent_home".
    forceAdsPosition = std::string(position);
    // Interstitials stay off until the done mark is stored, and are off whenever the no-ads value
    // is nonzero.
    if (!IsDone() || IsNoAds()) {
        engine::Log::Info("check_noads_{0}", IsNoAds());
        actionDone();
        return;
    }
    if (!ignore_ads_interval && !doneAdsInterval) {
        engine::Log::Info("miss time");
        actionDone();
        return;
    }
    SendAttributionEvent("af_inters_logicgame");
    engine::MediationService& mediation = Mediation();
    if (mediation.IsInterstitialReady(InterstitialAdUnitId)) {
        if (actionFullAds) {
            // Only a call that skips the pacing gets here while an ad is up; the waiting
            // continuation keeps its slot and this one goes on at once.
            actionDone();
            return;
        }
        // Raised before the ad covers the game; the hidden event lowers it.
        AppOpenAdManager::ResumeFromAds = true;
        engine::Log::Info("ad ready, show ad");
        SendAttributionEvent("af_inters_successfullyloaded");
        // Pacing closes here, but its timer starts only in CloseSteps, so the time the ad spends
        // on screen is not part of the interval.
        doneAdsInterval = false;
        // The slot must be filled before ShowInterstitial, because the close or failure event
        // releases only what it finds there.
        actionFullAds = std::move(actionDone);
        isAdsShowing = true;
        // Guarded because an exception here would skip ShowInterstitial and leave the parked
        // continuation with no ad event to release it.
        AdFlow::RunGuarded(hasAd);
        mediation.ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    if (GoogleMobileAdsManager* fallback = GoogleMobileAdsManager::instance.Get()) {
        // The fallback now owns the continuation; actionFullAds, isAdsShowing and doneAdsInterval
        // stay as they were.
        fallback->ShowAdInter(std::move(actionDone));
        return;
    }
    engine::Log::Error("No GoogleMobileAdsManager exists; the transition goes on without an interstitial");
    actionDone();
}

// IsDone tests only that the key exists, so the stored 1 is never compared, and a second call
// returns without another save.
void AdsManager::SetDone() {
    engine::Preferences& prefs = engine::Preferences::Current();
    if (prefs.HasKey(kDoneAdsKey)) return;
    prefs.SetInt(kDoneAdsKey, 1);
    prefs.Save();
}

bool AdsManager::IsDone() const { return engine::Preferences::Current().HasKey(kDoneAdsKey); }

// A missing key reads as 0, which means ads are allowed.
bool AdsManager::IsNoAds() const { return engine::Preferences::Current().GetInt(kNoAdsKey, 0) != 0; }

int AdsManager::GameSeconds() { return engine::Mathf::ClampToInt(engine::Time::time()); }

// While the SDK is not initialized this reschedules itself, and each attempt counts as a failure.
// From a count of zero the waits are 2, 4, then 8 seconds, as far as kMaxRetryExponent allows.
void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    engine::MediationService& mediation = Mediation();
    if (!mediation.IsInitialized()) {
        AdFlow::Increment(interstitialRetryAttempt);
        engine::Log::Info("ReLoad Full Ads - Max Not Ready");
        Invoke("LoadInterstitial", AdFlow::RetryDelaySeconds(interstitialRetryAttempt, kMaxRetryExponent));
        return;
    }
    engine::Log::Info("Load Full Ads - Max Ready");
    // Several events can schedule a load; one that arrives when an ad is already waiting ends
    // here.
    if (mediation.IsInterstitialReady(InterstitialAdUnitId)) {
        engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    mediation.LoadInterstitial(InterstitialAdUnitId);
    // The loaded handler subtracts this from its own time: a load marked at 40 and finished at 43
    // logs "InterstitialAdLoadedEvent_TimeLoad_3".
    tracking_timeLoadAds = GameSeconds();
}

// Unlike LoadInterstitial, this does not reschedule itself when the SDK is not initialized; a
// later event or TryInitAndRequestAd has to call it again.
void AdsManager::LoadRewardedAd() {
    engine::MediationService& mediation = Mediation();
    if (mediation.IsInitialized() && !mediation.IsRewardedAdReady(RewardedAdUnitId)) mediation.LoadRewardedAd(RewardedAdUnitId);
}

// Without an AnalyticsManager the event is skipped, so ad handlers can log at any time.
void AdsManager::LogAdEvent(std::string_view evName, std::string_view placement, std::string_view error) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.Get()) analytics->LogAdsEvent(evName, placement, error);
}

// Called when an interstitial is hidden or fails to display, so the game goes on in both cases.
// The pacing timer starts only if an interstitial continuation was waiting.
void AdsManager::CloseSteps() {
    if (actionFullAds) {
        // Out of the slot first: it runs once even if it throws or offers the next ad.
        const std::function<void()> action = std::exchange(actionFullAds, nullptr);
        AdFlow::RunGuarded(action);
        // The interval counts from this point, after the continuation has returned, and not from
        // when the ad opened.
        doneAdsInterval = false;
        StartRoutine(WaitEndAdsInterval());
    }
    if (actionRewarded) {
        const std::function<void()> action = std::exchange(actionRewarded, nullptr);
        AdFlow::RunGuarded(action);
    }
}

engine::Task<> AdsManager::WaitEndAdsInterval() {
    // Read once when the wait begins, so a changed remote value applies from the next wait.
    const float seconds = static_cast<float>(RemoteConfigControl::AdsIntervalSeconds());
    co_await engine::WaitRealSeconds(seconds);
    doneAdsInterval = true;
}

engine::Task<> AdsManager::WaitRewarded() {
    co_await engine::WaitRealSeconds(waitRewarded.value_or(kRewardedWaitSeconds));
    // Checked again after the wait, since CloseSteps may have emptied the slot in the meantime.
    if (actionRewarded) {
        const std::function<void()> action = std::exchange(actionRewarded, nullptr);
        AdFlow::RunGuarded(action);
    }
}

void AdsManager::InterstitialOnAdLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
    // Resets the backoff, so the next failure waits 2 seconds again.
    interstitialRetryAttempt = 0;
    LogAdEvent(kInterAd, "InterstitialAdLoadedEvent", "");
    // Widened to 64 bits first, so the subtraction cannot overflow an int.
    const std::int64_t took = static_cast<std::int64_t>(GameSeconds()) - tracking_timeLoadAds;
    LogAdEvent(kInterAd, engine::Format("InterstitialAdLoadedEvent_TimeLoad_{0}", took), "");
}

void AdsManager::InterstitialOnAdLoadFailedEvent(const std::string&, const engine::MediationErrorInfo&) {
    // Counted before the delay is computed, so the first failure after a successful load waits 2
    // seconds, not 1.
    AdFlow::Increment(interstitialRetryAttempt);
    Invoke("LoadInterstitial", AdFlow::RetryDelaySeconds(interstitialRetryAttempt, kMaxRetryExponent));
    LogAdEvent(kInterAd, "InterstitialAdLoadFailedEvent", "");
}

void AdsManager::InterstitialOnAdDisplayedEvent(const std::string&, const engine::MediationAdInfo&) {
    SendAttributionEvent("af_inters_displayed");
}

void AdsManager::InterstitialOnAdDisplayFailedEvent(const std::string&,
                                                    const std::optional<engine::MediationErrorInfo>& errorInfo,
                                                    const engine::MediationAdInfo&) {
    // The error details are optional; without them the message ends after the colon.
    engine::Log::Info("Interstitial failed to display with error code: " + (errorInfo ? errorInfo->ToString() : ""));
    // No ad came up, yet the caller's transition is still waiting, so it is released just as after
    // a close.
    CloseSteps();
    Invoke("LoadInterstitial", kReloadAfterCloseSeconds);
    LogAdEvent(kInterAd, "InterstitialAdShowFailedEvent", "");
}

void AdsManager::InterstitialOnAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
    LogAdEvent(kInterAd, "InterstitialAdClickEvent", "");
    LogAdEvent(kInterAd, "InterstitialAdClickEvent_" + forceAdsPosition, "");
}

void AdsManager::InterstitialOnAdHiddenEvent(const std::string&, const engine::MediationAdInfo&) {
    // The continuation runs before ResumeFromAds is lowered, so it still sees the flag set.
    CloseSteps();
    AppOpenAdManager::ResumeFromAds = false;
    Invoke("LoadInterstitial", kReloadAfterCloseSeconds);
    LogAdEvent(kInterAd, "InterstitialAdClosedEvent", "");
    LogAdEvent(kInterAd, "InterstitialAdClosedEvent_" + forceAdsPosition, "");
}

void AdsManager::InterstitialOnAdRevenuePaidEvent(const std::string&, const engine::MediationAdInfo& adInfo) {
    ReportRevenue(adInfo);
}

void AdsManager::RewardedOnAdLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
    rewardedRetryAttempt = 0;
    LogAdEvent(kRewardAd, "RewardedVideoAdLoadSuccessEvent", "");
}

void AdsManager::RewardedOnAdLoadFailedEvent(const std::string&, const engine::MediationErrorInfo&) {
    // Rewarded loads keep their own failure count, so failing interstitials do not lengthen their
    // delay.
    AdFlow::Increment(rewardedRetryAttempt);
    Invoke("LoadRewardedAd", AdFlow::RetryDelaySeconds(rewardedRetryAttempt, kMaxRetryExponent));
    LogAdEvent(kRewardAd, "RewardedVideoAdLoadFailedEvent", "");
}

void AdsManager::RewardedOnAdDisplayFailedEvent(const std::string&, const std::optional<engine::MediationErrorInfo>&,
                                                const engine::MediationAdInfo&) {
    Invoke("LoadRewardedAd", kReloadAfterCloseSeconds);
    LogAdEvent(kRewardAd, "RewardedVideoAdShowFailedEvent", "");
}

void AdsManager::RewardedOnAdDisplayedEvent(const std::string&, const engine::MediationAdInfo&) {
    SendAttributionEvent("af_rewarded_displayed");
    // The next ad is requested while this one is still up, and again when it is hidden;
    // LoadRewardedAd does nothing if one is ready by then.
    Invoke("LoadRewardedAd", kReloadAfterCloseSeconds);
    LogAdEvent(kRewardAd, "RewardedVideoAdDisplayedEvent", "");
}

void AdsManager::RewardedOnAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
    engine::Log::Info("Rewarded ad clicked");
}

// Leaves actionRewarded alone; its delayed release is started by the reward event.
void AdsManager::RewardedOnAdHiddenEvent(const std::string&, const engine::MediationAdInfo&) {
    Invoke("LoadRewardedAd", kReloadAfterCloseSeconds);
    AppOpenAdManager::ResumeFromAds = false;
    LogAdEvent(kRewardAd, "RewardedVideoAdDismissedEvent", "");
}

// Hands the continuation to WaitRewarded, which runs it after a pause, and restarts interstitial
// pacing so that a paced interstitial does not follow straight after the rewarded ad.
void AdsManager::RewardedOnAdReceivedRewardEvent(const std::string&, const engine::MediationReward&,
                                                 const engine::MediationAdInfo&) {
    if (actionRewarded) StartRoutine(WaitRewarded());
    doneAdsInterval = false;
    StartRoutine(WaitEndAdsInterval());
    LogAdEvent(kRewardAd, "RewardedVideoAdRewardedEvent", "");
    LogAdEvent(kRewardAd, "RewardedVideoAdRewardedEvent_" + rewardAdsPosition, "");
}

void AdsManager::RewardedOnAdRevenuePaidEvent(const std::string&, const engine::MediationAdInfo& adInfo) {
    ReportRevenue(adInfo);
}

void AdsManager::ReportRevenue(const engine::MediationAdInfo& adInfo) {
    // Capturing adInfo by reference works because RunReport calls the lambda before it returns.
    AdFlow::RunReport("Ad revenue report", [&adInfo] {
        AdFlow::ReportRevenue({
            .analyticsPlatform = std::string(kAnalyticsPlatformName),
            .attributionPlatform = std::string(kAttributionPlatformName),
            .source = adInfo.networkName,
            .unitName = adInfo.adUnitIdentifier,
            .format = adInfo.adFormat,
            .placement = adInfo.placement,
            .value = adInfo.revenue,
            .mediationNetwork = std::string(engine::attribution_networks::kMediation),
            .analyticsEvents = {"ad_impression", "ad_impression_abi"},
        });
    });
}

// When no ad is ready the continuation is not run and the player only gets a message, so callers
// must not depend on it to move on. It does not go through AdFlow::Counted, so the tally leaves it
// out.
void AdsManager::ShowRewardVideo(std::function<void()> actionDone, std::string_view position) {
    if (!actionDone) {
        engine::Log::Error("ShowRewardVideo needs a continuation; an empty one was given");
        actionDone = [] {};
    }
    if (isDebug) {
        actionDone();
        return;
    }
    rewardAdsPosition = std::string(position);
    SendAttributionEvent("af_rewarded_logicgame");
    engine::MediationService& mediation = Mediation();
    if (mediation.IsRewardedAdReady(RewardedAdUnitId)) {
        AppOpenAdManager::ResumeFromAds = true;
        SendAttributionEvent("af_rewarded_successfullyloaded");
        // Parked before ShowRewardedAd, because the reward event starts WaitRewarded only if the
        // slot is filled.
        actionRewarded = std::move(actionDone);
        isAdsShowing = true;
        mediation.ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    ShowMessage("Ads not ready yet!");
    // Offline, the player gets a second message, and the logged event tells a missing ad from a
    // missing connection.
    if (CheckInternet()) {
        LogAdEvent(kRewardAd, "RewardedVideoAdNotReady_InternetReady", "");
    } else {
        ShowMessage("No internet connection!");
        LogAdEvent(kRewardAd, "RewardedVideoAdNotReady_InternetNotReady", "");
    }
}

void AdsManager::ShowMessage(std::string_view msg) {
    engine::AndroidBridge& android = engine::AndroidBridge::Instance();
    android.CallStatic("android.widget.Toast", "makeText",
                       android.CurrentActivity() + ", " + std::string(msg) + ", LENGTH_SHORT");
    android.CallStatic("android.widget.Toast", "show", "");
}

void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    StartRoutine(WaitEndAdsInterval());
}

// isAdsShowing is set by both show methods and stays set after the ad closes, until this call
// clears it. The first call after an ad therefore restarts the pacing, and further calls do
// nothing until another ad is shown.
void AdsManager::CheckResetAdsInterval() {
    if (!isAdsShowing) return;
    engine::Log::Info("Reset AdsShowing");
    doneAdsInterval = false;
    isAdsShowing = false;
    StartRoutine(WaitEndAdsInterval());
}

// Covers a start without a network: it acts only when a network is reachable and the SDK is still
// uninitialized. The listener added in Awake remains, so a late success also leads to
// OnSdkInitialized.
void AdsManager::ReinitAdSdk() {
    engine::MediationService& mediation = Mediation();
    if (!CheckInternet() || mediation.IsInitialized()) return;
    mediation.SetSdkKey(sdkKey_);
    mediation.InitializeSdk();
}

bool AdsManager::CheckInternet() const {
    return engine::Network::Reachability() != engine::NetworkReachability::NotReachable;
}

// If the SDK is still not up after the first call, LoadRewardedAd does nothing, while
// LoadInterstitial schedules its own retry.
void AdsManager::TryInitAndRequestAd() {
    ReinitAdSdk();
    LoadRewardedAd();
    LoadInterstitial();
}

void AdsManager::LoadFullAds() { LoadInterstitial(); }
