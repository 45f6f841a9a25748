#pragma once

#include <optional>
#include <string>

#include "engine/events/event.h"
#include "engine/services/mobile_ads/ad_types.h"
#include "engine/services/mobile_ads/targeted_ad_request.h"

namespace engine {

enum class AdPosition { Top, Bottom };

// A banner's size in screen points. An adaptive full-width size takes the screen's width and a
// height that suits the orientation.
struct AdSize {
    static constexpr int kFullWidth = -1;

    int width = 320;
    int height = 50;
    bool adaptive = false;

    static AdSize AnchoredAdaptiveFullWidth(ScreenOrientation orientation) {
        return {kFullWidth, orientation == ScreenOrientation::Portrait ? 50 : 32, true};
    }

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Which adapter served an ad.
struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceName;

    friend bool operator==(const AdapterResponseInfo&, const AdapterResponseInfo&) = default;
};

// What the service tells about the latest answer to a load. A failed load may carry no loaded
// adapter.
struct ResponseInfo {
    std::string mediationAdapterClassName;
    std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;

    friend bool operator==(const ResponseInfo&, const ResponseInfo&) = default;
};

// One banner slot on screen. Each load replaces the ad it shows. Its events come on the main
// loop, never inside the call that caused them; a destroyed view raises none and shows nothing.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const TargetedAdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsVisible() const = 0;
    // Missing until a load has answered.
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    Event<> OnBannerAdLoaded;
    Event<LoadAdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
};

}  // namespace engine
