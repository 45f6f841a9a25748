#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsAdLoader.h"

void NativeAdsAdLoader::Start() { StartLoading(static_cast<bool>(screen), "screen"); }

void NativeAdsAdLoader::Update() {
    if (Idle() || !nativeLoaded) return;
    GameScreen* shown = screen.Get();
    if (!shown || !shown->_isShowing || shown->listNativeAdItems.empty()) return;
    nativeLoaded = false;
    for (const engine::Ref<NativeAdItem>& entry : shown->listNativeAdItems) {
        NativeAdItem* item = entry.Get();  // an item destroyed with its row is passed over
        if (!item || !item->IsFree()) continue;
        if (BindInto(*item)) StartRoutine(ForLoopCoroutine());
        return;
    }
    // Every item shows an ad: the chain ends here and the ad goes unused.
}
