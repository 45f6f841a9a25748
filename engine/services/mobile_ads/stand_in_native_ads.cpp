/*
 * Plays the part of a native ad network: a loader turns a script and a built-in creative into an
 * ad with texts and textures, and clicks on registered views come back as loader events. Loaders
 * and ads share a Core that they hold weakly, while an ad holds its loader strongly because click
 * and close events are raised on the loader. LoadAd picks the script at once and leaves Answer to
 * the clock. Registering a view connects its object's click area to the ad's Click, which raises
 * the clicked event and, a frame later, the closed one.
 */
#include "engine/services/mobile_ads/stand_in_native_ads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/observations.h"
#include "engine/platform/settings.h"
#include "engine/services/mobile_ads/ad_unit_id.h"
#include "engine/services/mobile_ads/native_ad_click_area.h"
#include "engine/services/stand_in_clock.h"

namespace engine {
namespace {

constexpr int kInvalidRequestCode = 1;
constexpr int kNoFillCode = 3;
constexpr std::string_view kAdChoicesTexture = "icon_info";

struct Creative {
    std::string_view headline;
    std::string_view advertiser;
    std::string_view callToAction;
    std::string_view icon;
};

// What unscripted loads show, in turn.
constexpr std::array<Creative, 4> kCreatives{{
    {"Test Ad: Turbo Garage", "Test Advertiser", "Install", "icon_star"},
    {"Test Ad: Night Rider", "Test Advertiser", "Open", "icon_play"},
    {"Test Ad: Fuel Saver", "Test Advertiser", "Learn more", "icon_fuel"},
    {"Test Ad: Horn Studio", "Test Advertiser", "Install", "icon_horn"},
}};

void Observe(std::string_view event, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    // Leaves before the JSON is put together when observations are off.
    if (!Observations::Enabled()) return;
    nlohmann::ordered_json fields{{"format", "native"}, {"event", event}};
    // Extra fields are written last, so one named "format" or "event" would replace the standard
    // value.
    for (auto& [key, value] : extra.items()) fields[key] = std::move(value);
    Observations::Emit("ad", std::move(fields));
}

// A picture of the assets, or null when the assets do not hold it (tests without assets).
TexturePtr FindTexture(Engine& engine, std::string_view name) {
    AssetDatabase& assets = engine.Service<AssetDatabase>();
    const std::vector<std::string> names = assets.TextureNames();
    // The binary search relies on TextureNames being in ascending order. A name that is not listed
    // gives null without a lookup.
    if (!std::binary_search(names.begin(), names.end(), name)) return nullptr;
    Result<TexturePtr> found = assets.FindTexture(name);
    return found ? found.Value() : nullptr;
}

}  // namespace

NativeAdScript NativeAdScript::NoFill(std::string message) {
    NativeAdScript script;
    // Success is marked by an empty loadError, so NoFill("") falls back to the standard text to
    // remain a failure.
    script.loadError = message.empty() ? "No fill." : std::move(message);
    return script;
}

std::string_view NativeAdViewName(NativeAdView view) {
    switch (view) {
        case NativeAdView::Icon: return "icon";
        case NativeAdView::AdChoicesLogo: return "ad_choices_logo";
        case NativeAdView::Headline: return "headline";
        case NativeAdView::CallToAction: return "call_to_action";
        case NativeAdView::Advertiser: return "advertiser";
    }
    // Reached only by a value outside the listed enumerators. The switch has no default, so
    // compilers can warn when a new enumerator lacks a name.
    return "unknown";
}

// Separate from the Core of the banners and interstitials, with its own clock, script queue and
// counters.
struct StandInNativeAds::Core {
    explicit Core(Engine& e) : engine(e), clock(e) {}

    Engine& engine;
    StandInClock clock;
    std::deque<NativeAdScript> queued;
    NativeAdScript fallback;
    double loadSeconds = 0.0;
    std::size_t nextCreative = 0;
    int loaders = 0;
    int loads = 0;
    int clicks = 0;
    std::string lastUnit;
};

// Takes its content when the load answers, so the getters go on working after the service is gone.
// Only Click needs Core.
class StandInNativeAds::Ad final : public NativeAd, public std::enable_shared_from_this<Ad> {
public:
    struct Content {
        std::string headline, advertiser, callToAction;
        TexturePtr icon, adChoices;
    };

    Ad(std::weak_ptr<Core> core, std::shared_ptr<Loader> loader, Content content)
        : core_(std::move(core)), loader_(std::move(loader)), content_(std::move(content)) {}

    TexturePtr IconTexture() const override { return content_.icon; }
    TexturePtr AdChoicesLogoTexture() const override { return content_.adChoices; }
    std::string Headline() const override { return content_.headline; }
    std::string CallToAction() const override { return content_.callToAction; }
    std::string Advertiser() const override { return content_.advertiser; }

    bool RegisterView(NativeAdView view, GameObject* object) override {
        // Tested before the object is used; a refused object gets no click area and no
        // observation.
        if (!Ref<GameObject>(object)) return false;
        // An area already on the object is reused, so registering the same object again does not
        // add a second one.
        auto* area = object->GetComponent<NativeAdClickArea>();
        if (!area) area = object->AddComponent<NativeAdClickArea>();
        // The view keeps its ad (and the ad its loader) for as long as it lives, as on the phone.
        area->SetClick([self = shared_from_this()] { self->Click(); });
        Observe("view_registered", {{"view", NativeAdViewName(view)}});
        return true;
    }

private:
    void Click();

    std::weak_ptr<Core> core_;
    std::shared_ptr<Loader> loader_;
    Content content_;
};

class StandInNativeAds::Loader final : public NativeAdLoader, public std::enable_shared_from_this<Loader> {
public:
    Loader(std::weak_ptr<Core> core, std::string adUnitId) : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

    void LoadAd(const AdRequest&) override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) return;
        ++core->loads;
        core->lastUnit = adUnitId_;
        // The fallback is copied, not moved, because later loads need it again; a queued script
        // serves one load and is moved out.
        NativeAdScript script = core->fallback;
        if (!core->queued.empty()) {
            script = std::move(core->queued.front());
            core->queued.pop_front();
        }
        // The code is fixed here and travels with the script, so a scripted error reports 3
        // whatever its text, and only a malformed unit id reports 1.
        int code = kNoFillCode;
        if (!IsWellFormedAdUnitId(adUnitId_)) {
            script = NativeAdScript::NoFill("Invalid ad unit identifier.");
            code = kInvalidRequestCode;
        }
        Observe("requested");
        // The service keeps a loading loader alive, as the phone's does, even if the app lets go.
        core->clock.AfterRealSeconds(core->loadSeconds, [self = shared_from_this(), script = std::move(script), code] {
            self->Answer(script, code);
        });
    }

private:
    void Answer(const NativeAdScript& script, int code) {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) return;
        if (!script.loadError.empty()) {
            Observe("load_failed");
            OnAdFailedToLoad.Raise(*this, NativeAdFailedArgs{LoadAdError{script.loadError, code}});
            return;
        }
        // The counter moves on with each filled load, also one whose script sets its own texts. It
        // wraps by the remainder: the fifth fill has index 4, and 4 % 4 is 0, the first creative
        // again.
        const Creative& creative = kCreatives[core->nextCreative++ % kCreatives.size()];
        Ad::Content content;
        // Each field falls back by itself, so a script that sets only a headline still takes the
        // advertiser, button text and icon from the creative.
        content.headline = script.headline.empty() ? std::string(creative.headline) : script.headline;
        content.advertiser = script.advertiser.empty() ? std::string(creative.advertiser) : script.advertiser;
        content.callToAction = script.callToAction.empty() ? std::string(creative.callToAction) : script.callToAction;
        content.icon = FindTexture(core->engine, script.icon.empty() ? creative.icon : std::string_view(script.icon));
        content.adChoices = FindTexture(core->engine, kAdChoicesTexture);
        Observe("loaded", {{"headline", content.headline}});
        // The ad gets a strong reference to this loader, so click events have a target even when
        // the app keeps only the ad.
        auto ad = std::make_shared<Ad>(core_, shared_from_this(), std::move(content));
        OnNativeAdLoaded.Raise(*this, NativeAdLoadedArgs{std::move(ad)});
    }

    std::weak_ptr<Core> core_;
    std::string adUnitId_;
};

// Defined after Loader because it raises the loader's events, which needs the complete class.
// Without Core a click does nothing at all.
void StandInNativeAds::Ad::Click() {
    // Held through the whole click, so the clock can still be used below if a clicked handler
    // destroys the service. The close job is then dropped along with Core.
    const std::shared_ptr<Core> core = core_.lock();
    if (!core) return;
    ++core->clicks;
    Observe("clicked", {{"headline", content_.headline}});
    loader_->OnNativeAdClicked.Raise(*loader_, AdEventArgs{});
    // Captures the loader rather than the ad, so the closed event arrives even if the ad is
    // released in the meantime.
    core->clock.AfterFrames(1, [loader = loader_] {
        Observe("closed");
        loader->OnNativeAdClosed.Raise(*loader, AdEventArgs{});
    });
}

StandInNativeAds::StandInNativeAds(Engine& engine) : core_(std::make_shared<Core>(engine)) {
    const Settings& settings = Settings::Current();
    // Only the fallback is changed; scripts queued later still decide their own loads.
    if (!settings.GetBool(kFillKey, true)) core_->fallback = NativeAdScript::NoFill();
    SetLoadSeconds(settings.GetFloat(kLoadSecondsKey, 0.f));
}

StandInNativeAds::~StandInNativeAds() = default;

std::shared_ptr<NativeAdLoader> StandInNativeAds::CreateLoader(std::string_view adUnitId) {
    ++core_->loaders;
    return std::make_shared<Loader>(core_, std::string(adUnitId));
}

void StandInNativeAds::QueueLoad(NativeAdScript script) { core_->queued.push_back(std::move(script)); }

void StandInNativeAds::SetDefaultScript(NativeAdScript script) { core_->fallback = std::move(script); }

void StandInNativeAds::SetLoadSeconds(double seconds) {
    // Values that are not finite or not positive become 0, which the clock answers on the next
    // frame. Loads already waiting are not affected.
    core_->loadSeconds = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

int StandInNativeAds::LoaderCount() const { return core_->loaders; }
int StandInNativeAds::LoadCount() const { return core_->loads; }
int StandInNativeAds::ClickCount() const { return core_->clicks; }
// Set by LoadAd, not by CreateLoader, so it stays empty until a first load and also records
// malformed ids.
const std::string& StandInNativeAds::LastAdUnitId() const { return core_->lastUnit; }

}  // namespace engine
