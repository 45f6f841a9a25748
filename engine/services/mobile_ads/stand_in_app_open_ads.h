#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/mobile_ads/app_open_ad.h"
#include "engine/services/stand_in_clock.h"

namespace engine {

// How one load of the stand-in goes, and how the ad it gives behaves when shown.
struct AppOpenAdScript {
    int loadFrames = 1;        // frames until the load answers
    std::string loadError;     // not empty: the load fails with this message
    std::string presentError;  // not empty: showing fails with this message
    bool paid = true;          // a paid event follows the impression
    AdValue value{0, "USD"};   // what the paid event reports, unless the ad is a test ad
    bool testAd = true;        // a test ad always reports a value of 0

    static AppOpenAdScript Fill() { return {}; }
    static AppOpenAdScript NoFill(std::string message = "No fill.");
};

// The app-open ads of the headless game, the desktop and tests. Loads answer after the
// script's frames. A shown ad goes up on the FullScreenAdStage on the next frame (the app
// pauses) and raises opened, impression and (by script) paid; it closes when the stage's
// auto-close time has passed or CloseAdOnScreen is called, after the app has resumed.
// Unscripted loads follow the setting "mobile_ads.app_open_fill" (default: they fill).
class StandInAppOpenAds final : public AppOpenAdService {
public:
    static constexpr std::string_view kFillKey = "mobile_ads.app_open_fill";
    static constexpr std::string_view kStageKind = "app_open";

    explicit StandInAppOpenAds(Engine& engine);
    ~StandInAppOpenAds() override;

    void Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest& request,
              LoadCallback done) override;
    bool IsAdOnScreen() const override;
    bool CloseAdOnScreen() override;

    void QueueLoad(AppOpenAdScript script);
    // Used when nothing is queued.
    void SetDefaultScript(AppOpenAdScript script);

    int LoadCount() const;
    int ShowCount() const;
    // Of the latest load; held in memory only.
    const std::string& LastAdUnitId() const;
    ScreenOrientation LastOrientation() const;
    // The ad most recently shown (until the service goes), e.g. to raise its events from
    // another thread in a test.
    std::shared_ptr<AppOpenAd> LastShownAd() const;

private:
    class Ad;
    struct Core;

    std::shared_ptr<Core> core_;
};

}  // namespace engine
