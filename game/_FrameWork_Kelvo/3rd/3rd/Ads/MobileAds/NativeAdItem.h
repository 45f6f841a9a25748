#pragma once

#include "engine/core/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

// One native ad's widget: icon, ad-choices logo, headline, advertiser and call to action,
// with a loading placeholder that stays up until an ad is bound.
class NativeAdItem : public engine::Component {
    VS_CLASS(NativeAdItem)

public:
    engine::Ref<engine::RawImage> bigIcon;
    engine::Ref<engine::RawImage> smallIconChoice;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> advertiser;
    engine::Ref<engine::Text> cta;
    bool hasAD = false;
    engine::Ref<engine::GameObject> load;

    // Switches the item; switching it on marks it filled and hides the placeholder.
    void SetActive(bool isActive);
    void CheckActive();
    // Free items still show their placeholder.
    bool IsFree() const;
};
