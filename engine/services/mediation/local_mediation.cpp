/*
 * Simulates an ad mediation service whose initialisation, loads and shows are answered later
 * through a clock and reported as events per ad kind. A load succeeds only if initialisation had
 * finished when it was called. It puts the ad in its kind's ready map; a show takes it out and
 * presents it on the shared full-screen stage, whose close callback raises the final events.
 * Queued scripts decide how loads and shows turn out, in the order they were queued.
 */
#include "engine/services/mediation/local_mediation.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"
#include "engine/platform/settings.h"
#include "engine/services/mediation/mediation_ids.h"
#include "engine/services/mobile_ads/ad_observation.h"
#include "engine/services/mobile_ads/full_screen_stage.h"

namespace engine {
namespace {

constexpr int kNotInitializedCode = -1;
constexpr int kInvalidUnitCode = -5603;
constexpr int kNotReadyCode = -24;
constexpr int kScreenBusyCode = -23;

std::string_view FormatOf(MediationAdKind kind) { return kind == MediationAdKind::Interstitial ? "INTER" : "REWARDED"; }
std::string_view StageKindOf(MediationAdKind kind) {
    return kind == MediationAdKind::Interstitial ? "mediation_interstitial" : "mediation_rewarded";
}

void Observe(MediationAdKind kind, std::string_view action, std::string_view error = {}) {
    ObserveAd(StageKindOf(kind), action, error);
}

}  // namespace

LocalMediation::LocalMediation(Engine& engine) : engine_(engine), clock_(engine) {
    SetLoadSeconds(Settings::Current().GetFloat(kLoadSecondsKey, 0.f));
}

LocalMediation::~LocalMediation() { *alive_ = false; }

void LocalMediation::SetLoadSeconds(double seconds) {
    // NaN, infinite and negative times become 0, so -2 behaves like the default.
    loadSeconds_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// Each call is counted, even a refused one. A call made after initialisation has finished queues
// another answer and raises the event again.
void LocalMediation::InitializeSdk() {
    ++initializeCount_;
    if (!IsWellFormedMediationSdkKey(sdkKey_)) {
        Log::Warning("The mediation service was started without a usable SDK key; it stays uninitialised");
        return;
    }
    if (initializing_) return;  // one answer serves every call made before it
    initializing_ = true;
    clock_.AfterFrames(1, [this] {
        // Both flags change before the event, so a handler can start loading ads right away.
        initializing_ = false;
        initialized_ = true;
        OnSdkInitialized.Raise();
    });
}

void LocalMediation::QueueLoad(MediationAdKind kind, LoadScript script) { Slot(kind).loadScripts.push_back(std::move(script)); }

void LocalMediation::QueueDisplayFailure(MediationAdKind kind, std::optional<MediationErrorInfo> error) {
    Slot(kind).displayFailures.push_back(std::move(error));
}

MediationAdEvents& LocalMediation::EventsOf(MediationAdKind kind) {
    return kind == MediationAdKind::Interstitial ? Interstitial : static_cast<MediationAdEvents&>(Rewarded);
}

bool LocalMediation::IsReady(MediationAdKind kind, std::string_view adUnitId) const {
    return initialized_ && Slot(kind).ready.count(adUnitId) != 0;
}

// The outcome is fixed here, not when the answer runs: a load made before initialisation finishes
// fails even if it finishes meanwhile. Scripts belong to a kind, not a unit, and a load refused by
// the first two checks leaves them queued for the next one.
void LocalMediation::Load(MediationAdKind kind, std::string_view adUnitId) {
    KindState& slot = Slot(kind);
    ++slot.loads;
    std::string unit(adUnitId);
    if (slot.loading.count(unit) != 0) return;  // the load under way answers for this one too
    LoadScript script;
    if (!initialized_) {
        script.error = MediationErrorInfo{kNotInitializedCode, "the service is not initialised"};
    } else if (!IsWellFormedMediationAdUnitId(unit)) {
        script.error = MediationErrorInfo{kInvalidUnitCode, "invalid ad unit identifier"};
    } else if (!slot.loadScripts.empty()) {
        script = std::move(slot.loadScripts.front());
        slot.loadScripts.pop_front();
    }
    slot.loading.insert(unit);
    clock_.AfterRealSeconds(loadSeconds_, [this, kind, unit, script = std::move(script)] { AnswerLoad(kind, unit, script); });
}

void LocalMediation::AnswerLoad(MediationAdKind kind, const std::string& adUnitId, const LoadScript& script) {
    KindState& slot = Slot(kind);
    // Cleared before the events, so a handler may load the same unit again, for instance to retry
    // after a failure.
    slot.loading.erase(adUnitId);
    if (script.error) {
        Observe(kind, "load_failed", script.error->message);
        EventsOf(kind).OnAdLoadFailed.Raise(adUnitId, *script.error);
        return;
    }
    // With revenue 0.05 and testAd left true the ad reports 0; testAd must be false for 0.05 to
    // count.
    MediationAdInfo info{script.networkName, adUnitId, std::string(FormatOf(kind)), script.placement,
                         script.testAd ? 0.0 : script.revenue};
    // Holds one ad per unit: loading a unit that is already ready replaces its ad.
    slot.ready.insert_or_assign(adUnitId, info);
    Observe(kind, "loaded");
    EventsOf(kind).OnAdLoaded.Raise(adUnitId, info);
}

// Readiness is tested when the answer runs. Two shows of one unit in the same frame therefore use
// one ad, and the second fails with code -24.
void LocalMediation::Show(MediationAdKind kind, std::string_view adUnitId) {
    ++Slot(kind).shows;
    clock_.AfterFrames(1, [this, kind, unit = std::string(adUnitId)] { AnswerShow(kind, unit); });
}

void LocalMediation::AnswerShow(MediationAdKind kind, const std::string& adUnitId) {
    KindState& slot = Slot(kind);
    MediationAdEvents& events = EventsOf(kind);
    const auto ready = slot.ready.find(adUnitId);
    if (!initialized_ || ready == slot.ready.end()) {
        MediationAdInfo info{{}, adUnitId, std::string(FormatOf(kind)), {}, 0.0};
        Observe(kind, "show_failed");
        events.OnAdDisplayFailed.Raise(adUnitId, MediationErrorInfo{kNotReadyCode, "no ad is ready"}, info);
        return;
    }
    // Copied because erasing the entry invalidates the iterator, and the events below still need
    // the information.
    const MediationAdInfo info = ready->second;
    slot.ready.erase(ready);  // a shown ad, or one that failed to show, is used up
    // A queued failure is spent only on a show that had an ad ready.
    if (!slot.displayFailures.empty()) {
        std::optional<MediationErrorInfo> error = std::move(slot.displayFailures.front());
        slot.displayFailures.pop_front();
        Observe(kind, "show_failed");
        events.OnAdDisplayFailed.Raise(adUnitId, error, info);
        return;
    }
    // The stage may still hold the callback after this service is gone; the weak pointer has
    // expired by then, so the callback does nothing.
    const std::weak_ptr<bool> alive = alive_;
    const bool up = FullScreenAdStage::Of(engine_).Present(std::string(StageKindOf(kind)), [this, alive] {
        if (!alive.expired()) OnClosed();
    });
    if (!up) {
        Observe(kind, "show_failed");
        events.OnAdDisplayFailed.Raise(adUnitId, MediationErrorInfo{kScreenBusyCode, "another full-screen ad is up"},
                                       info);
        return;
    }
    // Set before the events, so a handler can already click or close the ad.
    shown_ = ShownAd{kind, adUnitId, info};
    Observe(kind, "shown");
    events.OnAdDisplayed.Raise(adUnitId, info);
    // A handler of the displayed event may have closed the ad, which empties shown_; no revenue is
    // reported then.
    if (shown_ && shown_->adUnitId == adUnitId) events.OnAdRevenuePaid.Raise(adUnitId, info);
}

void LocalMediation::OnClosed() {
    if (!shown_) return;
    // Moved out and cleared first, so handlers see no ad on screen and a repeated close does
    // nothing.
    const ShownAd ad = std::move(*shown_);
    shown_.reset();
    Observe(ad.kind, "closed");
    // The reward comes before the hidden event, and however the ad was closed.
    if (ad.kind == MediationAdKind::Rewarded) Rewarded.OnAdReceivedReward.Raise(ad.adUnitId, MediationReward{"reward", 1}, ad.info);
    EventsOf(ad.kind).OnAdHidden.Raise(ad.adUnitId, ad.info);
}

bool LocalMediation::ClickShownAd() {
    if (!shown_) return false;
    // A copy, because a click handler may close the ad and so reset shown_ during the event.
    const ShownAd ad = *shown_;
    EventsOf(ad.kind).OnAdClicked.Raise(ad.adUnitId, ad.info);
    return true;
}

bool LocalMediation::CloseShownAd() {
    // The stage is shared, so without this test the call could take down an ad that another
    // service put up.
    if (!shown_) return false;
    return FullScreenAdStage::Of(engine_).CloseNow();
}

}  // namespace engine
