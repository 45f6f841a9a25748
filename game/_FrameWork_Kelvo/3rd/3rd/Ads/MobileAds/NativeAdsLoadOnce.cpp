/*
 * Polls each frame until a loaded ad and an active, free item are both there, then binds the two.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsLoadOnce.h"

#include "engine/platform/log.h"

void NativeAdsLoadOnce::Start() { StartLoading(static_cast<bool>(nativeAdItem), "native-ad item"); }

void NativeAdsLoadOnce::Update() {
    if (Idle() || !nativeLoaded) return;
    NativeAdItem* item = nativeAdItem.Get();
    if (!item || !item->gameObject().activeInHierarchy() || !item->IsFree()) return;
    // Cleared before the binding, so a binding that fails is not tried again on the next frame.
    nativeLoaded = false;
    BindInto(*item);
}

void NativeAdsLoadOnce::HandleNativeAdClicked(engine::NativeAdLoader&, const engine::AdEventArgs&) {
    engine::Log::Error("=====Ad Loader HandleNativeAdClicked");
}
