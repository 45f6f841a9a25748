#pragma once

#include "engine/core/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace Velmor {

// An older native-ad row kept with the toolkit; the game's lists use NativeAdItem.
class ItemNativeAds : public engine::Component {
    VS_CLASS_FULL(ItemNativeAds, "Velmor.ItemNativeAds")

public:
    engine::Ref<engine::RawImage> bigIcon;
    engine::Ref<engine::RawImage> smallIconChoice;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> advertiser;
    engine::Ref<engine::Text> cta;
    bool isShowing = false;

    void SetActive(bool isActive);
    void Setup(int index);
};

}  // namespace Velmor
