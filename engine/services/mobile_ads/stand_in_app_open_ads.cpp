/*
 * Plays app-open ads from scripts instead of a network. Load picks a script, waits its number of
 * frames on the clock, then answers with an error or an Ad carrying that script. Showing the ad
 * goes through the shared full-screen stage, which is also asked whether an ad is up and told to
 * close it. The service owns the Core, while ads and pending loads refer to it weakly and so may
 * outlive the service.
 */
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/ad_observation.h"
#include "engine/services/mobile_ads/ad_unit_id.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/stand_in_full_screen_show.h"

namespace engine {

AppOpenAdScript AppOpenAdScript::NoFill(std::string message) {
    AppOpenAdScript script;
    // An empty loadError means success, so an empty message is replaced to make sure the load
    // fails.
    script.loadError = message.empty() ? "No fill." : std::move(message);
    return script;
}

struct StandInAppOpenAds::Core {
    explicit Core(Engine& e) : engine(e), clock(e) {}

    Engine& engine;
    StandInClock clock;
    std::deque<AppOpenAdScript> queued;
    AppOpenAdScript fallback;
    int loads = 0;
    int shows = 0;
    std::string lastUnit;
    ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
    // Weak, so remembering the ad does not keep it alive after its other owners let go.
    std::weak_ptr<AppOpenAd> lastShown;
};

class StandInAppOpenAds::Ad final : public StandInFullScreenAd<AppOpenAd, AppOpenAdScript> {
public:
    Ad(std::weak_ptr<Core> core, AppOpenAdScript script)
        : StandInFullScreenAd(std::move(script), kStageKind, "app_open"), core_(std::move(core)) {}

    void Show() override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) {
            Log::Warning("An app-open ad was shown after its ad service was gone; nothing shows");
            return;
        }
        // Counted before ShowOn runs, so this is the number of Show calls made while the service
        // exists, not of ads that reached the screen.
        ++core->shows;
        core->lastShown = shared_from_this();
        ShowOn(core->clock, core->engine);
    }

private:
    std::weak_ptr<Core> core_;
};

StandInAppOpenAds::StandInAppOpenAds(Engine& engine) : core_(std::make_shared<Core>(engine)) {
    // The setting is read once, here; later changes go through SetDefaultScript.
    if (!Settings::Current().GetBool(kFillKey, true)) core_->fallback = AppOpenAdScript::NoFill();
}

StandInAppOpenAds::~StandInAppOpenAds() = default;

void StandInAppOpenAds::Load(std::string_view adUnitId, ScreenOrientation orientation, const AdRequest&,
                             LoadCallback done) {
    Core& core = *core_;
    ++core.loads;
    core.lastUnit = std::string(adUnitId);
    core.lastOrientation = orientation;
    // The script is fixed when Load is called, not when it answers. With two scripts queued, three
    // loads take the first, the second and then a copy of the fallback.
    AppOpenAdScript script = core.fallback;
    if (!core.queued.empty()) {
        script = std::move(core.queued.front());
        core.queued.pop_front();
    }
    // Overrides even a script that would fill, and a queued script is used up all the same.
    if (!IsWellFormedAdUnitId(adUnitId)) script.loadError = "Invalid ad unit identifier.";
    const int frames = script.loadFrames;
    // Weak, so a waiting load does not keep the Core, and the clock inside it, alive.
    std::weak_ptr<Core> weak = core_;
    core.clock.AfterFrames(frames, [weak, script = std::move(script), done = std::move(done)] {
        // Without a callback the load ends here, with no observation and no ad created.
        if (!done) return;
        if (!script.loadError.empty()) {
            ObserveAd("app_open", "load_failed", script.loadError);
            done(nullptr, LoadAdError{script.loadError, 3});
            return;
        }
        ObserveAd("app_open", "loaded");
        done(std::make_shared<Ad>(weak, script), std::nullopt);
    });
}

bool StandInAppOpenAds::IsAdOnScreen() const {
    const FullScreenAdStage& stage = FullScreenAdStage::Of(core_->engine);
    // Other kinds of ad use the same stage, so the kind must match too.
    return stage.IsShowing() && stage.ShowingKind() == kStageKind;
}

// The check comes first so that another kind of ad, such as an interstitial, is never closed from
// here.
bool StandInAppOpenAds::CloseAdOnScreen() { return IsAdOnScreen() && FullScreenAdStage::Of(core_->engine).CloseNow(); }

void StandInAppOpenAds::QueueLoad(AppOpenAdScript script) { core_->queued.push_back(std::move(script)); }

void StandInAppOpenAds::SetDefaultScript(AppOpenAdScript script) { core_->fallback = std::move(script); }

int StandInAppOpenAds::LoadCount() const { return core_->loads; }

int StandInAppOpenAds::ShowCount() const { return core_->shows; }

const std::string& StandInAppOpenAds::LastAdUnitId() const { return core_->lastUnit; }

ScreenOrientation StandInAppOpenAds::LastOrientation() const { return core_->lastOrientation; }

// Null before the first show and again once nothing else holds that ad.
std::shared_ptr<AppOpenAd> StandInAppOpenAds::LastShownAd() const { return core_->lastShown.lock(); }

}  // namespace engine
