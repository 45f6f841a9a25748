/*
 * Answers banner, interstitial and initialization calls from scripts instead of an ad network. The
 * service, its views and its ads work on one Core, which the service owns and the others hold
 * weakly, so a banner load or interstitial show after the service is gone gets no answer. A load
 * takes the front queued script, or the default when none is queued, and leaves its answer on the
 * Core's clock, from which the event or callback later comes. Native ads go to a separate object
 * inside Core.
 */
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/ad_observation.h"
#include "engine/services/mobile_ads/ad_unit_id.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/stand_in_clock.h"
#include "engine/services/mobile_ads/stand_in_full_screen_show.h"

namespace engine {
namespace {

constexpr int kInvalidRequestCode = 1;
constexpr int kNoFillCode = 3;
constexpr std::string_view kInvalidUnitMessage = "Invalid ad unit identifier.";

// Keeps the currency and replaces the amount for test ads: {5, "USD"} is reported as {0, "USD"}
// when testAd is true and unchanged when it is false.
AdValue Reported(bool testAd, const AdValue& value) { return testAd ? AdValue{0, value.currencyCode} : value; }


}  // namespace

BannerAdScript BannerAdScript::NoFill(std::string message) {
    BannerAdScript script;
    // An empty loadError means that the load fills, so an empty message must be replaced or the
    // script would succeed.
    script.loadError = message.empty() ? "No fill." : std::move(message);
    script.paid = false;
    script.hasLoadedAdapter = false;
    return script;
}

InterstitialAdScript InterstitialAdScript::NoFill(std::string message) {
    InterstitialAdScript script;
    // The same replacement keeps NoFill("") a failure. The paid flag can stay as it is, since a
    // failed load hands out no ad to show.
    script.loadError = message.empty() ? "No fill." : std::move(message);
    return script;
}

// State shared by the service, its views and its loaded ads. The service holds the lasting strong
// reference, and the others lock a weak one for the length of a call. The clock lives here, so
// answers still pending go away together with Core.
struct StandInMobileAds::Core {
    explicit Core(Engine& e) : engine(e), clock(e), native(e) {}

    Engine& engine;
    StandInClock clock;
    StandInNativeAds native;
    bool eventsOnMainThread = false;
    std::deque<BannerAdScript> bannerScripts;
    BannerAdScript bannerDefault;
    double bannerLoadSeconds = 0.0;
    std::deque<InterstitialAdScript> interstitialScripts;
    InterstitialAdScript interstitialDefault;
    // Weak and in order of creation: ShownBanner can look through the views without keeping them
    // alive.
    std::vector<std::weak_ptr<Banner>> banners;
    TargetedAdRequest lastBannerRequest;
    TargetedAdRequest lastInterstitialRequest;
    std::string lastInterstitialUnit;
    int initializations = 0;
    int bannerViews = 0;
    int bannerLoads = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
};

// Visibility and the loaded ad are tracked apart, so a hidden view can still load and hiding does
// not discard the ad. Only a view that has both, and is not destroyed, counts as on screen.
class StandInMobileAds::Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(std::weak_ptr<Core> core, std::string adUnitId, AdSize size, AdPosition position)
        : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

    void LoadAd(const TargetedAdRequest& request) override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core || destroyed_) return;
        ++core->bannerLoads;
        core->lastBannerRequest = request;
        BannerAdScript script = core->bannerDefault;
        if (!core->bannerScripts.empty()) {
            script = std::move(core->bannerScripts.front());
            core->bannerScripts.pop_front();
        }
        // Checked after the queue is read, so a load with a malformed id still uses up a queued
        // script. With one script queued, that load fails and the next one gets the default.
        if (!IsWellFormedAdUnitId(adUnitId_)) script = BannerAdScript::NoFill(std::string(kInvalidUnitMessage));
        // A weak reference lets the app drop the view while a load is pending; the answer is then
        // skipped.
        std::weak_ptr<Banner> weak = weak_from_this();
        core->clock.AfterRealSeconds(core->bannerLoadSeconds, [weak, script = std::move(script)] {
            if (const std::shared_ptr<Banner> self = weak.lock()) self->Answer(script);
        });
    }

    void Show() override {
        // Only a real change is observed. A new view is already visible, so Show reports nothing
        // until Hide has been called.
        if (destroyed_ || visible_) return;
        visible_ = true;
        ObserveAd("banner", "shown");
    }
    void Hide() override {
        if (destroyed_ || !visible_) return;
        visible_ = false;
        ObserveAd("banner", "hidden");
    }
    void Destroy() override {
        if (destroyed_) return;
        // Set before anything else and never reset: later loads, shows and hides return early, and
        // an answer still on the clock is ignored. The last response info stays readable.
        destroyed_ = true;
        visible_ = false;
        hasAd_ = false;
        OnBannerAdLoaded.RemoveAllListeners();
        OnBannerAdLoadFailed.RemoveAllListeners();
        OnAdPaid.RemoveAllListeners();
        ObserveAd("banner", "destroyed");
    }
    bool IsVisible() const override { return visible_; }
    std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }

    bool OnScreen() const { return !destroyed_ && visible_ && hasAd_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

private:
    void Answer(const BannerAdScript& script) {
        if (destroyed_) return;
        const std::shared_ptr<Banner> keep = shared_from_this();  // a handler may drop the view
        if (script.hasResponseInfo) {
            ResponseInfo info{script.adapterClassName, std::nullopt};
            // A NoFill script keeps hasResponseInfo but clears hasLoadedAdapter, so its response
            // names the adapter class and has no loaded adapter entry.
            if (script.hasLoadedAdapter) info.loadedAdapterResponseInfo = AdapterResponseInfo{script.adapterClassName, script.adSourceName};
            response_ = std::move(info);
        } else {
            response_.reset();
        }
        if (!script.loadError.empty()) {
            ObserveAd("banner", "load_failed", script.loadError);
            // The code is derived from the message text: the invalid-unit message gives 1, and
            // another message such as "No fill." gives 3.
            const int code = script.loadError == kInvalidUnitMessage ? kInvalidRequestCode : kNoFillCode;
            OnBannerAdLoadFailed.Raise(LoadAdError{script.loadError, code});
            // Leaves hasAd_ untouched, so a view that already has an ad still counts as on screen
            // after a later load fails.
            return;
        }
        hasAd_ = true;
        ObserveAd("banner", "loaded");
        OnBannerAdLoaded.Raise();
        // The loaded handler may have called Destroy, so the flag is read again before the paid
        // event.
        if (script.paid && !destroyed_) OnAdPaid.Raise(Reported(script.testAd, script.value));
    }

    std::weak_ptr<Core> core_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::optional<ResponseInfo> response_;
    bool visible_ = true;  // a new view shows at once, as on the phone
    bool hasAd_ = false;
    bool destroyed_ = false;
};

class StandInMobileAds::Interstitial final : public StandInFullScreenAd<InterstitialAd, InterstitialAdScript> {
public:
    Interstitial(std::weak_ptr<Core> core, InterstitialAdScript script)
        : StandInFullScreenAd(std::move(script), kInterstitialStageKind, "interstitial"), core_(std::move(core)) {}

    // Turns false as soon as Show is called with the service alive, because ShowOn marks the ad as
    // used at once although it goes up a frame later.
    bool CanShowAd() const override { return !Used() && !core_.expired(); }

    void Show() override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) {
            Log::Warning("An interstitial was shown after its ad service was gone; nothing shows");
            return;
        }
        // Counts calls, not ads that appear: two Show calls on one ad count as 2, though the
        // second ends in a failure to present.
        ++core->interstitialShows;
        ShowOn(core->clock, core->engine);
    }

private:
    std::weak_ptr<Core> core_;
};

StandInMobileAds::StandInMobileAds(Engine& engine) : core_(std::make_shared<Core>(engine)) {
    const Settings& settings = Settings::Current();
    // The fill settings replace only the defaults, so a queued script is still followed when fill
    // is switched off.
    if (!settings.GetBool(kBannerFillKey, true)) core_->bannerDefault = BannerAdScript::NoFill();
    if (!settings.GetBool(kInterstitialFillKey, true)) core_->interstitialDefault = InterstitialAdScript::NoFill();
    SetBannerLoadSeconds(settings.GetFloat(kBannerLoadSecondsKey, 0.f));
}

StandInMobileAds::~StandInMobileAds() = default;

void StandInMobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) { core_->eventsOnMainThread = onMainThread; }

bool StandInMobileAds::RaisesAdEventsOnMainThread() const { return core_->eventsOnMainThread; }

void StandInMobileAds::Initialize(InitializationCallback done) {
    ++core_->initializations;
    core_->clock.AfterFrames(1, [done = std::move(done)] {
        // Tested inside the job because the wrapping lambda is itself never an empty Job, so the
        // clock accepts it even without a callback.
        if (!done) return;
        const AdapterStatusMap adapters{{"TestAdapter", {AdapterStatus::State::Ready, "Test adapter ready."}}};
        done(adapters);
    });
}

std::shared_ptr<BannerView> StandInMobileAds::CreateBannerView(std::string_view adUnitId, AdSize size,
                                                              AdPosition position) {
    ++core_->bannerViews;
    auto banner = std::make_shared<Banner>(core_, std::string(adUnitId), size, position);
    // Expired entries are swept here, which keeps the list from growing as views come and go.
    std::erase_if(core_->banners, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    core_->banners.push_back(banner);
    return banner;
}

void StandInMobileAds::LoadInterstitial(std::string_view adUnitId, const TargetedAdRequest& request,
                                        InterstitialLoadCallback done) {
    Core& core = *core_;
    ++core.interstitialLoads;
    core.lastInterstitialRequest = request;
    core.lastInterstitialUnit = std::string(adUnitId);
    InterstitialAdScript script = core.interstitialDefault;
    if (!core.interstitialScripts.empty()) {
        script = std::move(core.interstitialScripts.front());
        core.interstitialScripts.pop_front();
    }
    // Only the error is replaced, so the failure still arrives after the script's own loadFrames.
    if (!IsWellFormedAdUnitId(adUnitId)) script.loadError = std::string(kInvalidUnitMessage);
    // Read before the call below, because the script is moved into the lambda there and the order
    // in which arguments are evaluated is not fixed.
    const int frames = script.loadFrames;
    // The job is stored in Core's own clock; a strong reference in it would keep Core alive
    // through itself. The loaded ad receives the same weak reference.
    std::weak_ptr<Core> weak = core_;
    core.clock.AfterFrames(frames, [weak, script = std::move(script), done = std::move(done)] {
        if (!done) return;
        if (!script.loadError.empty()) {
            ObserveAd("interstitial", "load_failed", script.loadError);
            done(nullptr, LoadAdError{script.loadError, kNoFillCode});
            return;
        }
        ObserveAd("interstitial", "loaded");
        done(std::make_shared<Interstitial>(weak, script), std::nullopt);
    });
}

std::shared_ptr<NativeAdLoader> StandInMobileAds::CreateNativeAdLoader(std::string_view adUnitId) {
    return core_->native.CreateLoader(adUnitId);
}

StandInNativeAds& StandInMobileAds::Native() { return core_->native; }
const StandInNativeAds& StandInMobileAds::Native() const { return core_->native; }

std::optional<MobileAdsService::BannerOnScreen> StandInMobileAds::ShownBanner() const {
    // The earliest created view that is on screen wins when several are.
    for (const std::weak_ptr<Banner>& weak : core_->banners)
        if (const std::shared_ptr<Banner> banner = weak.lock(); banner && banner->OnScreen())
            return BannerOnScreen{banner->Size(), banner->Position()};
    return std::nullopt;
}

void StandInMobileAds::QueueBannerLoad(BannerAdScript script) { core_->bannerScripts.push_back(std::move(script)); }

void StandInMobileAds::SetDefaultBannerScript(BannerAdScript script) { core_->bannerDefault = std::move(script); }

void StandInMobileAds::SetBannerLoadSeconds(double seconds) {
    // Infinity and NaN become 0 as well; an infinite wait would never run out. The value is read
    // at each LoadAd, so loads already waiting keep their delay.
    core_->bannerLoadSeconds = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

void StandInMobileAds::QueueInterstitialLoad(InterstitialAdScript script) {
    core_->interstitialScripts.push_back(std::move(script));
}

void StandInMobileAds::SetDefaultInterstitialScript(InterstitialAdScript script) {
    core_->interstitialDefault = std::move(script);
}

bool StandInMobileAds::IsInterstitialOnScreen() const {
    const FullScreenAdStage& stage = FullScreenAdStage::Of(core_->engine);
    // The stage is looked up per engine and can hold another kind of full-screen ad, so the kind
    // must match too.
    return stage.IsShowing() && stage.ShowingKind() == kInterstitialStageKind;
}

bool StandInMobileAds::CloseInterstitialOnScreen() {
    // The check comes first so that an ad of another kind is not closed; the result is false when
    // no interstitial is up.
    return IsInterstitialOnScreen() && FullScreenAdStage::Of(core_->engine).CloseNow();
}

int StandInMobileAds::InitializeCount() const { return core_->initializations; }
int StandInMobileAds::BannerViewCount() const { return core_->bannerViews; }
int StandInMobileAds::BannerLoadCount() const { return core_->bannerLoads; }
int StandInMobileAds::InterstitialLoadCount() const { return core_->interstitialLoads; }
int StandInMobileAds::InterstitialShowCount() const { return core_->interstitialShows; }
// Refers to storage inside Core: the next banner load overwrites it, and it must not be used after
// the service is destroyed.
const TargetedAdRequest& StandInMobileAds::LastBannerRequest() const { return core_->lastBannerRequest; }
const TargetedAdRequest& StandInMobileAds::LastInterstitialRequest() const { return core_->lastInterstitialRequest; }
const std::string& StandInMobileAds::LastInterstitialUnit() const { return core_->lastInterstitialUnit; }

}  // namespace engine
