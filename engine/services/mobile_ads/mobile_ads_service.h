#pragma once

#include "engine/services/installable_service.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/mobile_ads/ad_types.h"
#include "engine/services/mobile_ads/banner_view.h"
#include "engine/services/mobile_ads/interstitial_ad.h"
#include "engine/services/mobile_ads/native_ad.h"
#include "engine/services/mobile_ads/targeted_ad_request.h"

namespace engine {

class Engine;

// How one ad network adapter came up when the service started.
struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::NotReady;
    std::string description;
};
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

// The mobile-ads service apart from its app-open ads (AppOpenAdService) and consent
// (ConsentService): start-up, banner views, interstitials and native-ad loaders. Main thread only; answers arrive on a later frame of the main loop.
// Ad unit identifiers are secrets of the settings: implementations never log them.
class MobileAdsService : public InstallableService<MobileAdsService> {
public:
    using InitializationCallback = std::function<void(const AdapterStatusMap& adapters)>;
    // Exactly one of the two is set.
    using InterstitialLoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;

    virtual ~MobileAdsService() = default;

    // Whether ad events must be raised on the main thread (the game always asks for it).
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual bool RaisesAdEventsOnMainThread() const = 0;
    virtual void Initialize(InitializationCallback done) = 0;

    // A new banner view for the unit.
    virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitial(std::string_view adUnitId, const TargetedAdRequest& request,
                                  InterstitialLoadCallback done) = 0;
    // A new loader of native ads for the unit.
    virtual std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(std::string_view adUnitId) = 0;

    // For front ends: whether a banner with an ad is on screen, and where.
    struct BannerOnScreen {
        AdSize size;
        AdPosition position;
    };
    virtual std::optional<BannerOnScreen> ShownBanner() const = 0;

    // The form used until another is installed: the scriptable stand-in.
    static std::unique_ptr<MobileAdsService> MakeDefault(Engine& engine);
};

}  // namespace engine
