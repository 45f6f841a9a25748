#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/events/event.h"
#include "engine/services/mobile_ads/ad_types.h"

namespace engine {

class GameObject;

// The parts of a native ad that the app lays out itself and hands back as the ad's views.
enum class NativeAdView { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser };

std::string_view NativeAdViewName(NativeAdView view);

// A loaded native ad: its pictures and texts, drawn by the app's own widgets. Registering
// the objects that show them makes a tap on any of them the ad's click. Main thread only.
class NativeAd {
public:
    virtual ~NativeAd() = default;

    // Null when the ad has no such picture.
    virtual TexturePtr IconTexture() const = 0;
    virtual TexturePtr AdChoicesLogoTexture() const = 0;
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Advertiser() const = 0;

    // False (and nothing is registered) for a null or destroyed object. A later registration
    // of the same part replaces the earlier one.
    virtual bool RegisterView(NativeAdView view, GameObject* object) = 0;
};

struct NativeAdLoadedArgs {
    std::shared_ptr<NativeAd> nativeAd;
};

struct NativeAdFailedArgs {
    LoadAdError error;
};

// Loads native ads for one ad unit; each load answers with exactly one of loaded or failed,
// on a later frame of the main loop. Clicked and closed follow a click on a registered view of
// an ad it loaded (closed when the player comes back from the ad's page).
class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;

    virtual void LoadAd(const AdRequest& request) = 0;

    Event<NativeAdLoader&, const NativeAdLoadedArgs&> OnNativeAdLoaded;
    Event<NativeAdLoader&, const NativeAdFailedArgs&> OnAdFailedToLoad;
    Event<NativeAdLoader&, const AdEventArgs&> OnNativeAdClicked;
    Event<NativeAdLoader&, const AdEventArgs&> OnNativeAdClosed;
};

}  // namespace engine
