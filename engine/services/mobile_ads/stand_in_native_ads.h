#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/mobile_ads/native_ad.h"

namespace engine {

class Engine;

// How one native-ad load of the stand-in answers. Texts left empty take the next of the
// stand-in's test creatives.
struct NativeAdScript {
    std::string loadError;  // not empty: the load fails with this message
    std::string headline;
    std::string advertiser;
    std::string callToAction;
    std::string icon;  // texture name under the assets; empty: the creative's own

    static NativeAdScript NoFill(std::string message = "No fill.");
};

// The native ads of the mobile-ads stand-in. A load answers after a set real time (the next
// frame by default); unscripted loads fill unless the setting "mobile_ads.native_fill" is
// false. A click on a registered view raises the loader's clicked event at once and its closed
// event on the next frame, as if the player came straight back from the ad's page. Loaders and
// ads outlive the stand-in harmlessly: they then answer nothing.
class StandInNativeAds {
public:
    static constexpr std::string_view kFillKey = "mobile_ads.native_fill";
    static constexpr std::string_view kLoadSecondsKey = "mobile_ads.native_load_seconds";

    explicit StandInNativeAds(Engine& engine);
    ~StandInNativeAds();
    StandInNativeAds(const StandInNativeAds&) = delete;
    StandInNativeAds& operator=(const StandInNativeAds&) = delete;

    std::shared_ptr<NativeAdLoader> CreateLoader(std::string_view adUnitId);

    void QueueLoad(NativeAdScript script);
    // Used when nothing is queued.
    void SetDefaultScript(NativeAdScript script);
    void SetLoadSeconds(double seconds);

    int LoaderCount() const;  // loaders created
    int LoadCount() const;
    int ClickCount() const;
    // Of the latest load; held in memory only.
    const std::string& LastAdUnitId() const;

private:
    class Loader;
    class Ad;
    struct Core;

    std::shared_ptr<Core> core_;
};

}  // namespace engine
