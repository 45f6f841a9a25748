#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsLoaderBase.h"

// Fills a screen's native-ad items one after another: each loaded ad goes into the first item
// still showing its placeholder while the screen is shown, and the next request goes out
// 0.1 s after each binding, until no free item is left. A hidden screen keeps its loaded ad
// waiting until it shows again.
class NativeAdsAdLoader : public NativeAdsLoaderBase {
    VS_CLASS(NativeAdsAdLoader)

public:
    engine::Ref<GameScreen> screen;

protected:
    void Start() override;
    void Update() override;
};
