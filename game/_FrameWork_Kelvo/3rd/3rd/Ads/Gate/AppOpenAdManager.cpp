/*
 * Loads one app-open ad at a time and shows it on request, handing the caller's continuation back
 * when the ad ends. Awake starts the first load, and ShowAdIfAvailable either runs the
 * continuation at once or stores it in actionFullAds and presents the ad. The ad's events go
 * through the Post functions to the On methods on the main thread, where RunActionFullAds empties
 * the slot. A close or a failed presentation then drops the ad and loads the next one, so the
 * cycle continues without outside calls.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"

#include <utility>

#include "2_Toolkit/Utilities/KeptInstance.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/platform/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/ad_unit_id.h"

namespace {

std::string AppOpenUnit() {
    return engine::AdUnitIdSetting(engine::Settings::Current(), AppOpenAdManager::kAdUnitSettingKey);
}

}  // namespace

// All three tiers hold the same unit; every load uses the first.
AppOpenAdManager::AppOpenAdManager() : ID_TIER_1(AppOpenUnit()), ID_TIER_2(ID_TIER_1), ID_TIER_3(ID_TIER_1) {}

// Only the copy that wins the claim loads an ad; a later copy returns before it touches the ad
// service.
void AppOpenAdManager::Awake() {
    if (!ClaimKeptInstance(instance, this)) return;
    LoadAd();
}

void AppOpenAdManager::OnDestroy() {
    // The kept manager goes only with the app; a continuation left for it must never run
    // in a later run of the game.
    if (instance.Get() == this) actionFullAds = nullptr;
}

void AppOpenAdManager::LoadAd() {
    // A held ad blocks loading, so the end-of-ad jobs must clear the pointer before they call
    // this.
    if (ad) return;
    engine::Log::Error("------------------------App open ad is loading...");
    engine::AppOpenAdService::Current().Load(
        ID_TIER_1, engine::ScreenOrientation::Portrait, engine::AdRequest{},
        [self = engine::Ref<AppOpenAdManager>(this)](std::shared_ptr<engine::AppOpenAd> loaded,
                                                     std::optional<engine::LoadAdError> error) {
            // The load may finish after the manager is gone, so the reference is resolved here.
            // The error pointer refers to this callback's own argument and is valid only during
            // the call.
            if (AppOpenAdManager* manager = self.Get()) manager->OnAdLoaded(std::move(loaded), error ? &*error : nullptr);
        });
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<engine::AppOpenAd> loaded, const engine::LoadAdError* error) {
    if (error || !loaded) {
        engine::Log::Error("======Failed to load the ad. (reason: {0})", error ? error->message : std::string());
        ++tierIndex;
        // Counts failures in a row: the index goes from 1 to 2 and 3 with a new load each time,
        // and the third failure makes it 4, which stops the chain and sets it back to 1.
        if (tierIndex <= kMaxLoadAttempts) {
            LoadAd();
        } else {
            tierIndex = 1;
        }
        return;
    }
    engine::Log::Error("-======App open ad is loaded.");
    ad = std::move(loaded);
    tierIndex = 1;
    actionFullAds = nullptr;
}

void AppOpenAdManager::ShowAdIfAvailable(bool canShow, std::function<void()> actionDone) {
    if (!actionDone) {
        engine::Log::Error("ShowAdIfAvailable needs a continuation; an empty one was given");
        actionDone = [] {};
    }
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    if (!remote) {
        // Without the remote values nothing says ads are allowed: go on without one.
        engine::Log::Error("No RemoteConfigControl exists; the app-open ad is skipped");
        actionDone();
        return;
    }
    if (remote->appOpenAds == 0) {
        remote->isStart = false;
        actionDone();
        return;
    }
    // An ad needs all four conditions; if one fails, control falls through to the immediate call
    // at the end, so the caller is never left waiting.
    if (ad && !isShowingAd && !isDebug && canShow) {
        SubscribeHandlers(*ad);
        actionFullAds = std::move(actionDone);
        // Keep the ad alive through Show even if a handler drops it.
        std::shared_ptr<engine::AppOpenAd> shown = ad;
        shown->Show();
        return;
    }
    actionDone();
}

// Handlers are added just before each show. They hold a reference to the manager instead of a raw
// pointer, because the ad may still raise events after the manager is destroyed.
void AppOpenAdManager::SubscribeHandlers(engine::AppOpenAd& shown) {
    const engine::Ref<AppOpenAdManager> self(this);
    shown.AddClosedHandler([self] { PostClosed(self); });
    shown.AddFailedToPresentHandler([self](const engine::AdError& error) { PostFailedToPresent(self, error); });
    shown.AddOpenedHandler([self] { PostOpened(self); });
    shown.AddImpressionHandler([self] { PostImpression(self); });
    shown.AddPaidHandler([self](const engine::AdValue& value) { PostPaid(self, value); });
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // Nothing waits on a return to the app, but ShowAdIfAvailable logs an error for an empty
    // function, so a continuation that does nothing is passed.
    if (ConfigResumeApp && !ResumeFromAds && !isStart) ShowAdIfAvailable(true, [] {});
}

// The public handlers share the Post functions with the subscribed ones, so both routes end in the
// same main-thread jobs.
void AppOpenAdManager::HandleAdDidDismissFullScreenContent() { PostClosed(engine::Ref<AppOpenAdManager>(this)); }

void AppOpenAdManager::HandleAdDidDismissFullScreenContent(const engine::AppOpenAd*, const engine::AdEventArgs&) {
    PostClosed(engine::Ref<AppOpenAdManager>(this));
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const engine::AdError& error) {
    PostFailedToPresent(engine::Ref<AppOpenAdManager>(this), error);
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() { PostOpened(engine::Ref<AppOpenAdManager>(this)); }

void AppOpenAdManager::HandleAdDidRecordImpression() { PostImpression(engine::Ref<AppOpenAdManager>(this)); }

void AppOpenAdManager::HandlePaidEvent(const engine::AdValue& adValue) {
    PostPaid(engine::Ref<AppOpenAdManager>(this), adValue);
}

void AppOpenAdManager::PostClosed(engine::Ref<AppOpenAdManager> self) {
    engine::MainThreadQueue::Instance().Post(self, [self] {
        // Resolved when the job runs, not when it is posted, since the manager can be destroyed in
        // between.
        if (AppOpenAdManager* manager = self.Get()) manager->OnAdClosed();
    });
}

// The error is taken by value because the queued job outlives the event that delivered it.
void AppOpenAdManager::PostFailedToPresent(engine::Ref<AppOpenAdManager> self, engine::AdError error) {
    engine::MainThreadQueue::Instance().Post(self, [self, error = std::move(error)] {
        if (AppOpenAdManager* manager = self.Get()) manager->OnAdFailedToPresent(error);
    });
}

void AppOpenAdManager::PostOpened(engine::Ref<AppOpenAdManager> self) {
    engine::MainThreadQueue::Instance().Post(self, [self] {
        if (AppOpenAdManager* manager = self.Get()) manager->OnAdOpened();
    });
}

void AppOpenAdManager::PostImpression(engine::Ref<AppOpenAdManager> self) {
    engine::MainThreadQueue::Instance().Post(self, [self] {
        if (AppOpenAdManager* manager = self.Get()) manager->OnAdImpression();
    });
}

void AppOpenAdManager::PostPaid(engine::Ref<AppOpenAdManager> self, engine::AdValue value) {
    engine::MainThreadQueue::Instance().Post(self, [self, value = std::move(value)] {
        if (AppOpenAdManager* manager = self.Get()) manager->OnAdPaid(value);
    });
}

void AppOpenAdManager::RunActionFullAds() {
    // Cleared before it runs, so a continuation that offers the next ad keeps its own.
    std::function<void()> action = std::move(actionFullAds);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly;
    // otherwise a paid event followed by a close could run the same continuation twice.
    actionFullAds = nullptr;
    if (action) AdFlow::RunGuarded(action);  // a throwing continuation must not stop the reload
}

void AppOpenAdManager::OnAdClosed() {
    // Dropped first: a continuation that asks for another ad then finds none and goes on at once,
    // and LoadAd is not stopped by the old ad.
    ad = nullptr;
    isShowingAd = false;
    RunActionFullAds();
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresent(const engine::AdError&) {
    ad = nullptr;
    RunActionFullAds();
    LoadAd();
}

void AppOpenAdManager::OnAdOpened() {
    engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnAdImpression() { engine::Log::Info("Recorded ad impression"); }

void AppOpenAdManager::OnAdPaid(const engine::AdValue& value) {
    // A paid event can come while the ad is still up. The continuation runs now, and the later
    // close finds the slot empty and only reloads.
    RunActionFullAds();
    engine::Log::Info("Received paid event. (currency: {0}, value: {1}", value.currencyCode, value.valueMicros);
}
