#pragma once

#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsLoaderBase.h"

// Fills one native-ad item once: the loaded ad waits until the item is active and still free,
// and no request follows the binding.
class NativeAdsLoadOnce : public NativeAdsLoaderBase {
    VS_CLASS(NativeAdsLoadOnce)

public:
    engine::Ref<NativeAdItem> nativeAdItem;

    void HandleNativeAdClicked(engine::NativeAdLoader& sender, const engine::AdEventArgs& args) override;

protected:
    void Start() override;
    void Update() override;
};
