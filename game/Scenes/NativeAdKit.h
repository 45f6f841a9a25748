#pragma once

#include <string>

#include "2_Toolkit/UI/GameScreen.h"
#include "Scenes/SceneKit.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdItem.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsAdLoader.h"
#include "engine/core/engine.h"

// Scene data for native ads: the ad row that lists and screens carry, and the loader that
// fills a screen's rows.
namespace nativeadkit {

// Builds a native-ad item on `root`, laid out for `size` (the root's own size): an "Ad" badge,
// icon, headline, advertiser, call to action and ad-choices logo, under a loading placeholder
// that covers them until an ad is bound. The views an ad registers take taps.
NativeAdItem& BuildItem(engine::GameObject& root, engine::Vector2 size);

// A native-ad item as a child of `parent`, of the layout's fixed size.
NativeAdItem& MakeItem(engine::GameObject& parent, std::string name, const scenekit::Layout& layout);

// The template of an ad row of `size`, for lists that create their rows.
engine::Template ItemTemplate(engine::Vector2 size);

// Fills `screen`'s native-ad items with ads, one after another while it shows: one line in a
// scene's data. The loader sits on the screen's own object, which stays active.
NativeAdsAdLoader& AddLoader(GameScreen& screen);

}  // namespace nativeadkit
