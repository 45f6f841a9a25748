#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "engine/services/mobile_ads/app_open_ad.h"

// Shows a full-screen app-open ad at the first scene switch and when the player returns to
// the app. Keeps at most one ad loaded; remotely switched off by RemoteConfigControl's
// appOpenAds = 0. The ad's events may arrive on any thread: each handler only posts its work
// to the main-thread queue. The first copy keeps its object across scene loads; later copies
// destroy theirs.
class AppOpenAdManager : public engine::Component {
    VS_CLASS(AppOpenAdManager)

public:
    // Where the app-open ad unit identifier is set (never in code, never logged).
    static constexpr std::string_view kAdUnitSettingKey = "mobile_ads.app_open_unit";
    // Loads in a row before the manager gives up until a shown ad ends.
    static constexpr int kMaxLoadAttempts = 3;

    const std::string ID_TIER_1;
    const std::string ID_TIER_2;
    const std::string ID_TIER_3;

    static inline engine::Ref<AppOpenAdManager> instance;
    // Return-to-app ads allowed at all.
    static inline bool ConfigResumeApp = true;
    // Set by the other ad managers while their own full-screen ad is up: no app-open ad on
    // this return.
    static inline bool ResumeFromAds = false;

    // The first scene switch has not completed yet.
    bool isStart = true;
    bool isDebug = false;

    AppOpenAdManager();

    // Runs `actionDone` exactly once: at once when no ad shows, else at the first of the
    // ad's close, its failure to show and its paid event.
    void ShowAdIfAvailable(bool canShow, std::function<void()> actionDone);
    void LoadAd();
    bool IsAdAvailable() const { return ad != nullptr; }

    // Ad event handlers: each only posts its job to the main-thread queue.
    void HandleAdDidDismissFullScreenContent();
    void HandleAdDidDismissFullScreenContent(const engine::AppOpenAd* sender, const engine::AdEventArgs& args);
    void HandleAdFailedToPresentFullScreenContent(const engine::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const engine::AdValue& adValue);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // What the handlers post; safe to call from any thread (they touch no manager state).
    static void PostClosed(engine::Ref<AppOpenAdManager> self);
    static void PostFailedToPresent(engine::Ref<AppOpenAdManager> self, engine::AdError error);
    static void PostOpened(engine::Ref<AppOpenAdManager> self);
    static void PostImpression(engine::Ref<AppOpenAdManager> self);
    static void PostPaid(engine::Ref<AppOpenAdManager> self, engine::AdValue value);

    // The queued jobs, on the main thread.
    void OnAdClosed();
    void OnAdFailedToPresent(const engine::AdError& error);
    void OnAdOpened();
    void OnAdImpression();
    void OnAdPaid(const engine::AdValue& value);

    void OnAdLoaded(std::shared_ptr<engine::AppOpenAd> loaded, const engine::LoadAdError* error);
    void SubscribeHandlers(engine::AppOpenAd& shown);
    static void RunActionFullAds();

    std::shared_ptr<engine::AppOpenAd> ad;
    bool isShowingAd = false;
    std::int32_t tierIndex = 1;
    static inline std::function<void()> actionFullAds;
    // Back to these values at a restart (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("AppOpenAdManager", [] {
        instance = nullptr;
        ConfigResumeApp = true;
        ResumeFromAds = false;
        actionFullAds = nullptr;
    })
};
