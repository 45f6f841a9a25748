#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/services/mobile_ads/ad_observation.h"
#include "engine/services/mobile_ads/ad_types.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/stand_in_clock.h"

namespace engine {

// The show-once flow the full-screen ad stand-ins share, so app-open ads and interstitials
// answer alike. `AdBase` is the ad interface, `Script` its load script (presentError, paid,
// value, testAd). Every answer comes on the next frame, never inside Show.
template <class AdBase, class Script>
class StandInFullScreenAd : public AdBase, public std::enable_shared_from_this<StandInFullScreenAd<AdBase, Script>> {
public:
    void Destroy() override {
        destroyed_ = true;
        AdBase::Destroy();
    }

protected:
    StandInFullScreenAd(Script script, std::string_view stageKind, std::string_view observedFormat)
        : script_(std::move(script)), stageKind_(stageKind), observedFormat_(observedFormat) {}

    bool Used() const { return shown_ || destroyed_; }

    // The rest of Show, once the ad's service is known alive and the show is counted.
    void ShowOn(StandInClock& clock, Engine& engine) {
        std::shared_ptr<StandInFullScreenAd> self = this->shared_from_this();
        if (Used()) {
            clock.AfterFrames(1, [self] { self->FailToPresent({"The ad has already been used.", 1}); });
            return;
        }
        shown_ = true;
        if (!script_.presentError.empty()) {
            clock.AfterFrames(1, [self] { self->FailToPresent({self->script_.presentError, 2}); });
            return;
        }
        Engine* on = &engine;
        clock.AfterFrames(1, [self, on] { self->GoOnScreen(*on); });
    }

private:
    void GoOnScreen(Engine& engine) {
        std::shared_ptr<StandInFullScreenAd> self = this->shared_from_this();
        const bool up = FullScreenAdStage::Of(engine).Present(stageKind_, [self] {
            self->Observe("closed");
            self->RaiseClosed();
        });
        if (!up) {
            FailToPresent({"Another full-screen ad is on screen.", 3});
            return;
        }
        Observe("shown");
        this->RaiseOpened();
        this->RaiseImpression();
        if (script_.paid) this->RaisePaid(script_.testAd ? AdValue{0, script_.value.currencyCode} : script_.value);
    }

    void Observe(std::string_view action) const { ObserveAd(observedFormat_, action); }

    void FailToPresent(const AdError& error) {
        ObserveAd(observedFormat_, "show_failed", error.message);
        this->RaiseFailedToPresent(error);
    }

    Script script_;
    std::string stageKind_;
    std::string observedFormat_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
