#pragma once

#include "engine/services/installable_service.h"
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/services/mobile_ads/ad_types.h"
#include "engine/services/mobile_ads/full_screen_ad_events.h"

namespace engine {

class Engine;

// A loaded app-open ad. Show it once; what happens then arrives as its events (opened,
// impression, paid, closed, or failed to present), possibly on another thread.
class AppOpenAd : public FullScreenAdEvents {
public:
    // Main thread. Never raises an event inside the call.
    virtual void Show() = 0;
    // Drops the ad's handlers; a destroyed ad shows nothing.
    virtual void Destroy() { ClearHandlers(); }
};

// The app-open part of the mobile-ads service. Main thread only; load answers arrive on a
// later frame of the main loop, never inside Load.
class AppOpenAdService : public InstallableService<AppOpenAdService> {
public:
    // Exactly one of the two is set.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;

    virtual ~AppOpenAdService() = default;

    virtual void Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
                      LoadCallback done) = 0;
    // Whether an app-open ad is on screen now, and taking it down (the player's close button).
    virtual bool IsAdOnScreen() const = 0;
    virtual bool CloseAdOnScreen() = 0;

    // The form used until another is installed: the scriptable stand-in.
    static std::unique_ptr<AppOpenAdService> MakeDefault(Engine& engine);
};

}  // namespace engine
