/*
 * Keeps a bottom banner and an interstitial loaded through the mobile ads service, and runs
 * transitions that wait for the interstitial. Awake sets up the service and starts both loads; a
 * failed load schedules its own retry through Invoke, with a delay taken from the count of
 * failures. The banner is created hidden and appears only through ShowBanner. ShowAdInter parks
 * the caller's continuation in actionFullAds, and EndFullScreenAd runs it when the ad closes or
 * fails, then starts the pacing wait that sets doneAdsInterval again. Event handlers change
 * members directly, so they rely on events being raised on the main thread.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"

#include <stdexcept>
#include <utility>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"
#include "2_Toolkit/Utilities/KeptInstance.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/platform/format.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/attribution_service.h"
#include "engine/services/attribution/mediation_networks.h"
#include "engine/services/mobile_ads/ad_unit_id.h"
#include "engine/services/mobile_ads/mobile_ads_service.h"
#include "engine/ui/screen.h"

namespace {

// Paid values arrive in millionths of a currency unit: 2500 micros are reported as 0.0025.
constexpr double kMicrosPerUnit = 1000000.0;

engine::MobileAdsService& MobileAds() { return engine::MobileAdsService::Current(); }

engine::TargetedAdRequest BannerRequest() {
    engine::TargetedAdRequest request;
    // Asks for a collapsible banner aligned to the bottom edge, which matches the position given
    // in CreateBannerView.
    request.AddExtra("collapsible", "bottom");
    return request;
}

engine::ScreenOrientation CurrentOrientation() {
    // A square screen counts as portrait. The size is read at each call, so a banner created after
    // a rotation gets the new orientation.
    return engine::Screen::height() >= engine::Screen::width() ? engine::ScreenOrientation::Portrait
                                                               : engine::ScreenOrientation::Landscape;
}

}  // namespace

GoogleMobileAdsManager::GoogleMobileAdsManager()
    : InterAdUnitId(engine::AdUnitIdSetting(engine::Settings::Current(), kInterstitialUnitSettingKey)),
      BannerAdUnitId(engine::AdUnitIdSetting(engine::Settings::Current(), kBannerUnitSettingKey)) {
    // Invoke finds these methods by string, so the names here must match those used by the retry
    // and reload calls.
    RegisterMethod("LoadBannerAds", &GoogleMobileAdsManager::LoadBannerAds);
    RegisterMethod("LoadInterstitialAd", &GoogleMobileAdsManager::LoadInterstitialAd);
}

void GoogleMobileAdsManager::Awake() {
    if (!ClaimKeptInstance(instance, this)) return;
    engine::MobileAdsService& mobileAds = MobileAds();
    // Set before any load starts, because the handlers below change members without posting to a
    // queue.
    mobileAds.SetRaiseAdEventsOnMainThread(true);
    mobileAds.Initialize([](const engine::AdapterStatusMap& adapters) {
        static_cast<void>(adapters);  // read, as the start-up wants them ready; nothing waits for them
        engine::Log::Error("=============================================== getAdapterStatusMap");
    });
    InitialAds();
}

void GoogleMobileAdsManager::OnDestroy() {
    // A copy destroyed while another one is the kept instance must leave the continuation alone,
    // as the kept one may still have to run it.
    if (instance.Get() == this || !instance) actionFullAds = nullptr;
    if (bannerViewAd) bannerViewAd->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
}

void GoogleMobileAdsManager::InitialAds() {
    if (isDebug) return;
    LoadBannerAds();
    LoadInterstitialAd();
}

void GoogleMobileAdsManager::CreateBannerView() {
    if (bannerViewAd) {
        // Listeners come off while the old view still exists; after the pointer is cleared
        // RemoveListener would do nothing.
        RemoveListener();
        bannerViewAd->Destroy();
        bannerViewAd = nullptr;
    }
    const engine::AdSize size = engine::AdSize::AnchoredAdaptiveFullWidth(CurrentOrientation());
    // Raised only so that HideBanner passes its own guard and really hides the new view; the flag
    // ends up false.
    isBannerShowing = true;
    bannerViewAd = MobileAds().CreateBannerView(BannerAdUnitId, size, engine::AdPosition::Bottom);
    HideBanner();
}

// Reuses an existing view and leaves its visibility as it was, so a retry neither shows a hidden
// banner nor hides a visible one.
void GoogleMobileAdsManager::LoadBannerAds() {
    if (isDebug) return;
    if (!bannerViewAd) {
        CreateBannerView();
    } else {
        // The listeners are registered again after the load, so the old registrations are removed
        // first to keep one of each.
        RemoveListener();
    }
    if (!bannerViewAd) return;
    engine::Log::Info("Loading banner ad.");
    bannerViewAd->LoadAd(BannerRequest());
    RegisterBannerEventHandlers();
}

// Unlike LoadBannerAds, this ends by making the banner visible, even one that was just created
// hidden.
void GoogleMobileAdsManager::ReloadBannerAds() {
    if (isDebug) return;
    if (bannerViewAd) {
        RemoveListener();
    } else {
        CreateBannerView();
    }
    if (!bannerViewAd) return;
    engine::Log::Info("Loading banner ad.");
    bannerViewAd->LoadAd(BannerRequest());
    RegisterBannerEventHandlers();
    ShowBanner();
}

void GoogleMobileAdsManager::RegisterBannerEventHandlers() {
    if (!bannerViewAd) return;
    bannerViewAd->OnBannerAdLoaded.AddListener(this, &GoogleMobileAdsManager::OnBannerAdLoaded);
    bannerViewAd->OnBannerAdLoadFailed.AddListener(this, &GoogleMobileAdsManager::OnBannerAdLoadFailed);
    bannerViewAd->OnAdPaid.AddListener(this, &GoogleMobileAdsManager::OnAdPaid);
}

void GoogleMobileAdsManager::RemoveListener() {
    if (!bannerViewAd) return;
    bannerViewAd->OnBannerAdLoaded.RemoveListener(this, &GoogleMobileAdsManager::OnBannerAdLoaded);
    bannerViewAd->OnBannerAdLoadFailed.RemoveListener(this, &GoogleMobileAdsManager::OnBannerAdLoadFailed);
    bannerViewAd->OnAdPaid.RemoveListener(this, &GoogleMobileAdsManager::OnAdPaid);
}

void GoogleMobileAdsManager::ShowBanner() {
    // The flag mirrors the view's visibility, so repeated calls do not reach the service.
    if (isDebug || isBannerShowing || !bannerViewAd) return;
    isBannerShowing = true;
    bannerViewAd->Show();
}

void GoogleMobileAdsManager::HideBanner() {
    if (!isBannerShowing) return;
    isBannerShowing = false;
    if (bannerViewAd) bannerViewAd->Hide();
}

// The visibility flag is left alone: ShowBanner stops at the missing view, and the next
// CreateBannerView brings the flag back to false.
void GoogleMobileAdsManager::DestroyBanner() {
    if (!bannerViewAd) return;
    RemoveListener();
    bannerViewAd->Destroy();
    bannerViewAd = nullptr;
}

void GoogleMobileAdsManager::OnBannerAdLoaded() { bannerRetryAttempt = 0; }

void GoogleMobileAdsManager::OnBannerAdLoadFailed(const engine::LoadAdError& error) {
    engine::Log::Error("================================Banner view failed to load an ad with error : " + error.message);
    // Counted before the delay is worked out, so the first failure after a successful load uses
    // attempt 1.
    AdFlow::Increment(bannerRetryAttempt);
    Invoke("LoadBannerAds", AdFlow::RetryDelaySeconds(bannerRetryAttempt, kMaxRetryExponent));
}

void GoogleMobileAdsManager::OnAdPaid(const engine::AdValue& adValue) {
    engine::Log::Info("Banner view paid {0} {1}.", adValue.valueMicros, adValue.currencyCode);
    // The lambda holds adValue by reference, so it has to finish before this handler returns.
    AdFlow::RunReport("Banner revenue report", [this, &adValue] {
        const std::optional<engine::ResponseInfo> response =
            bannerViewAd ? bannerViewAd->GetResponseInfo() : std::optional<engine::ResponseInfo>();
        // Throwing here ends the report before ReportRevenue, so no revenue goes out without its
        // ad source.
        if (!response) throw std::runtime_error("the banner's response information is missing");
        if (!response->loadedAdapterResponseInfo)
            throw std::runtime_error("the banner's response names no loaded adapter");
        const std::string& platform = response->mediationAdapterClassName;
        AdFlow::ReportRevenue({
            .analyticsPlatform = platform,
            .attributionPlatform = platform,
            .source = response->loadedAdapterResponseInfo->adSourceName,
            .unitName = BannerAdUnitId,
            .format = "BANNER",
            .placement = "",
            .value = static_cast<double>(adValue.valueMicros) / kMicrosPerUnit,
            .mediationNetwork = std::string(engine::attribution_networks::kMobileAds),
            .analyticsEvents = {"ad_impression_abi"},
        });
    });
}

// Serves the first load, the retries and the reload after a show. An ad still held is destroyed
// first, so a used one is never kept beside its replacement.
void GoogleMobileAdsManager::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd = nullptr;
    }
    engine::TargetedAdRequest request;
    request.AddKeyword(std::string(kInterstitialKeyword));
    MobileAds().LoadInterstitial(
        InterAdUnitId, request,
        [self = engine::Ref<GoogleMobileAdsManager>(this)](std::shared_ptr<engine::InterstitialAd> ad,
                                                           std::optional<engine::LoadAdError> error) {
            if (GoogleMobileAdsManager* manager = self.Get()) manager->OnInterstitialLoaded(std::move(ad), error ? &*error : nullptr);
        });
}

void GoogleMobileAdsManager::OnInterstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad,
                                                  const engine::LoadAdError* error) {
    if (error || !ad) {
        engine::Log::Error("interstitial ad failed to load an ad with error : " + (error ? error->message : std::string()));
        AdFlow::Increment(interstitialRetryAttempt);
        Invoke("LoadInterstitialAd", AdFlow::RetryDelaySeconds(interstitialRetryAttempt, kMaxRetryExponent));
        return;
    }
    // Two loads may be under way at once; the older ad goes with its handlers.
    if (interstitialAd && interstitialAd != ad) interstitialAd->Destroy();
    interstitialAd = std::move(ad);
    interstitialRetryAttempt = 0;
    // Handlers belong to the ad object, so each newly loaded ad needs its own set.
    RegisterInterEventHandlers(*interstitialAd);
}

void GoogleMobileAdsManager::RegisterInterEventHandlers(engine::InterstitialAd& ad) {
    const engine::Ref<GoogleMobileAdsManager> self(this);
    ad.AddClosedHandler([self] {
        if (GoogleMobileAdsManager* manager = self.Get()) manager->OnInterstitialClosed();
    });
    ad.AddFailedToPresentHandler([self](const engine::AdError&) {
        if (GoogleMobileAdsManager* manager = self.Get()) manager->OnInterstitialFailed();
    });
}

// Three outcomes: in debug mode or within the pacing interval the action runs at once, with a
// ready ad it waits for the ad's end, and without one it runs at once after a log entry.
void GoogleMobileAdsManager::ShowAdInter(std::function<void()> action) {
    if (!action) {
        engine::Log::Error("ShowAdInter needs a continuation; an empty one was given");
        action = [] {};
    }
    if (isDebug || !doneAdsInterval) {
        action();
        return;
    }
    AppOpenAdManager::ResumeFromAds = true;
    if (interstitialAd && interstitialAd->CanShowAd()) {
        // Lowered from the moment of the show, so another request while the ad is up goes straight
        // to its own action and cannot overwrite the stored one.
        doneAdsInterval = false;
        // Stored before the show, so an answer that comes at once finds it.
        actionFullAds = std::move(action);
        // The local pointer keeps the ad alive through Show even if a handler replaces the member.
        const std::shared_ptr<engine::InterstitialAd> shown = interstitialAd;
        shown->Show();
        return;
    }
    engine::Log::Error("Interstitial ad is not ready yet.");
    action();
}

void GoogleMobileAdsManager::EndFullScreenAd() {
    // An empty slot means this ad's end was already handled, so a second end event neither runs
    // anything nor starts another wait.
    if (!actionFullAds) return;
    // Out of the slot first: it runs once even if it throws, and pacing restarts regardless.
    const std::function<void()> action = std::exchange(actionFullAds, nullptr);
    AdFlow::RunGuarded(action);
    // Pacing counts from the end of the ad, not from its start: with an interval of 30 seconds, an
    // ad closed after 20 seconds on screen holds back the next one for 30 more.
    doneAdsInterval = false;
    StartRoutine(WaitEndAdsInterval());
}

void GoogleMobileAdsManager::OnInterstitialClosed() {
    EndFullScreenAd();
    // Lowered after the continuation has run; from here on AppOpenAdManager may again offer its ad
    // when the player returns to the app.
    AppOpenAdManager::ResumeFromAds = false;
    Invoke("LoadInterstitialAd", kReloadAfterCloseSeconds);
}

// A failed presentation still runs the continuation, so the transition goes on without the ad. The
// delayed load then destroys the failed ad and requests a new one.
void GoogleMobileAdsManager::OnInterstitialFailed() {
    EndFullScreenAd();
    Invoke("LoadInterstitialAd", kReloadAfterCloseSeconds);
}

engine::Task<> GoogleMobileAdsManager::WaitEndAdsInterval() {
    // The interval is read once as the wait begins, so a changed remote value takes effect from
    // the next wait.
    co_await engine::WaitRealSeconds(static_cast<float>(RemoteConfigControl::AdsIntervalSeconds()));
    doneAdsInterval = true;
}

// Starts a pacing interval without an ad having been shown; until the wait ends, ShowAdInter runs
// its actions directly.
void GoogleMobileAdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    StartRoutine(WaitEndAdsInterval());
}
