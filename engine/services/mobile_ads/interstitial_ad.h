#pragma once

#include "engine/services/mobile_ads/full_screen_ad_events.h"

namespace engine {

// A loaded mobile-ads interstitial. It shows once; what happens then arrives as its events
// (opened, impression, paid, then closed, or failed to present).
class InterstitialAd : public FullScreenAdEvents {
public:
    // False once shown or destroyed.
    virtual bool CanShowAd() const = 0;
    // Never raises an event inside the call.
    virtual void Show() = 0;
    // Drops the ad's handlers; a destroyed ad shows nothing.
    virtual void Destroy() { ClearHandlers(); }
};

}  // namespace engine
