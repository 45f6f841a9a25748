#pragma once

#include <functional>
#include <string>

namespace engine {

// What the outside-service stand-ins show right now, as the presenter draws it: a full-screen
// placeholder while an interstitial or app-open ad is up, a strip along the bottom while the
// banner shows, and the store's review card while an in-app review runs. The owner of the
// stand-ins fills it in.
struct AdOverlayState {
    bool fullScreenAd = false;
    std::string fullScreenLabel = "Ad";  // written on the placeholder ("Interstitial", ...)
    // What the placeholder's close button does (the player dismissing the ad); empty: no
    // button, the placeholder stays until the stand-in takes it down.
    std::function<void()> close;
    bool banner = false;
    std::string bannerLabel = "Banner ad";
    // The review card; `dismissReview` is the player leaving it (empty: no button).
    bool reviewCard = false;
    std::function<void()> dismissReview;
};

// Asked once per drawn frame (and at each tap while a full-screen ad is up).
using AdOverlaySource = std::function<AdOverlayState()>;

}  // namespace engine
