/*
 * Requests native ads, retries failed loads and copies a loaded ad into an item's widgets.
 * StartLoading reads the unit id and makes the first request; the load handler then stores the ad
 * and raises nativeLoaded, which a derived loader's Update clears before it calls BindInto. A
 * failed load leads back to RequestNativeAd through a timed Invoke, and temp carries the failure
 * count that sets the delay.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsLoaderBase.h"

#include <exception>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/ad_unit_id.h"
#include "engine/services/mobile_ads/mobile_ads_service.h"
#include "engine/tasks/waits.h"

namespace {

// A widget part of an item, reported by name when the item's template lacks it.
template <class Widget>
Widget* Part(const engine::Ref<Widget>& ref, const NativeAdItem& item, std::string_view part) {
    // A missing widget gives a warning and null rather than an error, so the other parts of the ad
    // are still bound.
    Widget* widget = ref.Get();
    if (!widget)
        engine::Log::Warning("Native-ad item " + engine::QuoteForLog(item.gameObject().Name()) + " has no " +
                             std::string(part) + "; that part of the ad is not shown");
    return widget;
}

void Register(engine::NativeAd& ad, engine::NativeAdView view, engine::Component* widget) {
    if (widget) ad.RegisterView(view, &widget->gameObject());
}

}  // namespace

// The retry calls this method by its name through Invoke, so the string here and the one in
// HandleAdFailedToLoad must match.
NativeAdsLoaderBase::NativeAdsLoaderBase() { RegisterMethod("RequestNativeAd", &NativeAdsLoaderBase::RequestNativeAd); }

void NativeAdsLoaderBase::StartLoading(bool targetSet, std::string_view missingField) {
    if (!targetSet) {
        // The flag stops RequestNativeAd at its first line and the derived Update loops as well,
        // so a later call by name does nothing either.
        idle_ = true;
        engine::Log::Error(std::string(ClassName()) + " on " + engine::QuoteForLog(gameObject().Name()) + " has no " +
                           std::string(missingField) + " set; it loads no native ads");
        return;
    }
    idNative = engine::AdUnitIdSetting(engine::Settings::Current(), kNativeUnitSettingKey);
    RequestNativeAd();
}

void NativeAdsLoaderBase::RequestNativeAd() {
    if (idle_) return;
    // Each request uses a new loader, and the assignment gives up this object's hold on the
    // previous one. The listeners therefore have to be added again every time, and before LoadAd,
    // so that an early answer still finds them.
    adLoader_ = engine::MobileAdsService::Current().CreateNativeAdLoader(idNative);
    if (!adLoader_) return;
    adLoader_->OnNativeAdLoaded.AddListener(this, &NativeAdsLoaderBase::HandleNativeAdLoaded);
    adLoader_->OnAdFailedToLoad.AddListener(this, &NativeAdsLoaderBase::HandleAdFailedToLoad);
    adLoader_->OnNativeAdClicked.AddListener(this, &NativeAdsLoaderBase::HandleNativeAdClicked);
    adLoader_->OnNativeAdClosed.AddListener(this, &NativeAdsLoaderBase::HandleNativeAdClosed);
    adLoader_->LoadAd(AdRequestBuild());
}

engine::AdRequest NativeAdsLoaderBase::AdRequestBuild() const { return engine::AdRequest{}; }

engine::Task<> NativeAdsLoaderBase::ForLoopCoroutine() {
    co_await engine::WaitSeconds(kNextRequestSeconds);
    RequestNativeAd();
}

void NativeAdsLoaderBase::HandleNativeAdLoaded(engine::NativeAdLoader&, const engine::NativeAdLoadedArgs& args) {
    adNative = args.nativeAd;
    // Zero, not the initial 1: the next failure raises temp to 1 and waits 2 s, whereas the first
    // failure of a new loader raises it to 2 and waits 4 s.
    temp = 0.f;
    nativeLoaded = true;
}

float NativeAdsLoaderBase::RetryDelay() const { return AdFlow::RetryDelaySeconds(temp, kMaxRetryExponent); }

void NativeAdsLoaderBase::HandleAdFailedToLoad(engine::NativeAdLoader&, const engine::NativeAdFailedArgs&) {
    // Raised before RetryDelay reads it, so the delay already counts the failure being handled.
    temp += 1.f;  // stops growing at 2^24 after years of failures; the delay is capped long before
    Invoke("RequestNativeAd", RetryDelay());
}

void NativeAdsLoaderBase::HandleNativeAdClicked(engine::NativeAdLoader&, const engine::AdEventArgs&) {}

void NativeAdsLoaderBase::HandleNativeAdClosed(engine::NativeAdLoader&, const engine::AdEventArgs&) {}

void NativeAdsLoaderBase::SetCanShowAOA(bool) {}

bool NativeAdsLoaderBase::BindInto(NativeAdItem& item) {
    engine::NativeAd* ad = adNative.get();
    // With no ad stored the caller gets false, which in NativeAdsAdLoader also means that no
    // further request is scheduled.
    if (!ad) return false;
    try {
        // Everything is read from the ad before any widget is touched, so an exception from one of
        // these getters leaves the item's old contents in place.
        const engine::TexturePtr icon = ad->IconTexture();
        const engine::TexturePtr choices = ad->AdChoicesLogoTexture();
        const std::string headline = ad->Headline();
        const std::string callToAction = ad->CallToAction();
        const std::string advertiser = ad->Advertiser();

        engine::RawImage* iconImage = Part(item.bigIcon, item, "icon picture");
        engine::RawImage* choicesImage = Part(item.smallIconChoice, item, "ad-choices picture");
        engine::Text* headlineText = Part(item.headline, item, "headline label");
        engine::Text* advertiserText = Part(item.advertiser, item, "advertiser label");
        engine::Text* ctaText = Part(item.cta, item, "call-to-action label");
        if (iconImage) iconImage->SetTexture(icon);
        if (choicesImage) choicesImage->SetTexture(choices);
        if (headlineText) headlineText->SetText(headline);
        if (advertiserText) advertiserText->SetText(advertiser);
        if (ctaText) ctaText->SetText(callToAction);

        // Register skips null widgets, so only the parts this item really has are made known to
        // the ad.
        Register(*ad, engine::NativeAdView::Icon, iconImage);
        Register(*ad, engine::NativeAdView::AdChoicesLogo, choicesImage);
        Register(*ad, engine::NativeAdView::Headline, headlineText);
        Register(*ad, engine::NativeAdView::CallToAction, ctaText);
        Register(*ad, engine::NativeAdView::Advertiser, advertiserText);
        // Kept as the last step: if anything above throws, the placeholder stays up and the item
        // still counts as free for a later ad.
        item.SetActive(true);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Native ad binding failed: ") + e.what());
        return false;
    }
}
