#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdItem.h"
#include "engine/core/engine.h"
#include "engine/services/mobile_ads/native_ad.h"
#include "engine/tasks/task.h"

// What the two native-ad loaders share: one request at a time to the mobile-ads service, the
// retry after a failed load (4 s, then 8 s from a new loader; 2, 4, then 8 s after an ad has
// loaded), and binding a loaded ad into an item. A loaded ad only raises `nativeLoaded`; the
// loader's frame update decides where it goes. Answers for a destroyed loader are dropped.
class NativeAdsLoaderBase : public engine::Component {
public:
    // The settings key of the native ad unit (never in code, never logged).
    static constexpr std::string_view kNativeUnitSettingKey = "mobile_ads.native_unit";
    static constexpr int kMaxRetryExponent = 3;
    static constexpr float kNextRequestSeconds = 0.1f;

    std::shared_ptr<engine::NativeAd> adNative;
    bool nativeLoaded = false;
    std::string idNative;
    float temp = 1.f;

    void RequestNativeAd();
    engine::AdRequest AdRequestBuild() const;
    // Waits 0.1 s of game time, then asks for the next ad.
    engine::Task<> ForLoopCoroutine();

    void HandleNativeAdLoaded(engine::NativeAdLoader& sender, const engine::NativeAdLoadedArgs& args);
    void HandleAdFailedToLoad(engine::NativeAdLoader& sender, const engine::NativeAdFailedArgs& args);
    virtual void HandleNativeAdClicked(engine::NativeAdLoader& sender, const engine::AdEventArgs& args);
    void HandleNativeAdClosed(engine::NativeAdLoader& sender, const engine::AdEventArgs& args);
    void SetCanShowAOA(bool can);

    // The seconds until the retry after a failure, for the current `temp`.
    float RetryDelay() const;

protected:
    NativeAdsLoaderBase();

    // Reads the unit and asks for the first ad, unless the loader lacks the target it fills
    // (`targetSet` false): then one error line names it and the loader stays idle for good.
    void StartLoading(bool targetSet, std::string_view missingField);
    bool Idle() const { return idle_; }
    // Binds the waiting ad into `item`: pictures, texts, the views registered with the ad in
    // the order icon, ad-choices logo, headline, call to action, advertiser; then the item
    // shows as filled. An error is written at info level and the ad stays unused.
    bool BindInto(NativeAdItem& item);

private:
    std::shared_ptr<engine::NativeAdLoader> adLoader_;
    bool idle_ = false;
};
