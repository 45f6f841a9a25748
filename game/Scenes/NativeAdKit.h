#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsAdLoader.h"

// Scene data for native ads.
namespace nativeadkit {

// Fills `screen`'s native-ad items with ads, one after another while it shows: one line in a
// scene's data. The loader sits on the screen's own object, which stays active.
NativeAdsAdLoader& AddLoader(GameScreen& screen);

}  // namespace nativeadkit
