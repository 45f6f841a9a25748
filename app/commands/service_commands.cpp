/*
 * Lets a script decide what the world outside tells the game: how ads load, how a
 * remote-configuration fetch ends, what network there is and how the camera permission is
 * answered. The ad and remote handlers take a service from the context's engine and cast it to its
 * scriptable class. An ad command fails if another class is installed, while the remote command
 * installs the scripted one itself. Apart from closing an ad, these two store an outcome for
 * later, so they must run before the load, show or fetch they are meant to shape. Network and
 * permission use static calls that take no engine.
 */
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/device/permissions.h"
#include "engine/platform/network.h"
#include "engine/scripting/script_commands.h"
#include "engine/services/mediation/local_mediation.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"
#include "engine/services/remote_config/scripted_remote_config.h"

namespace {

// Service is the interface the engine hands out and Standin the scriptable class expected behind
// it. Gives null with error set when they do not match, so callers only have to return false.
template <class Standin, class Service>
Standin* StandIn(engine::Engine& e, std::string& error) {
    auto* s = dynamic_cast<Standin*>(&Service::Of(e));
    if (!s) error = "that ad service is not the scriptable stand-in";
    return s;
}

// Writes `fill` only for the two known words. The caller's value stays as it was when the word is
// refused.
bool Fill(const std::string& word, bool& fill, std::string& error) {
    if (word == "fill" || word == "nofill") {
        fill = word == "fill";
        return true;
    }
    error = "ads are 'fill' or 'nofill'";
    return false;
}

bool AdCommand(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    engine::Engine& e = context.engine();
    if (w.size() == 2 && w[1] == "close") {
        // CloseNow tells whether there was an ad to close. The result is read from error, which
        // therefore has to be empty on entry.
        if (!engine::FullScreenAdStage::Of(e).CloseNow()) error = "no full-screen ad is up";
        return error.empty();
    }
    if (w.size() != 3) return false;
    bool fill = true;
    if (w[1] == "appopen") {
        auto* ads = StandIn<engine::StandInAppOpenAds, engine::AppOpenAdService>(e, error);
        if (!ads) return false;
        // Starts from a script that fills, so the load succeeds and the failure comes only when
        // the ad is shown; nofill fails earlier, at the load.
        if (w[2] == "failshow") {
            engine::AppOpenAdScript script = engine::AppOpenAdScript::Fill();
            script.presentError = "The ad could not be shown.";
            ads->SetDefaultScript(script);
            return true;
        }
        if (!Fill(w[2], fill, error)) return false;
        // Replaces the default, which stays in force until another command changes it.
        ads->SetDefaultScript(fill ? engine::AppOpenAdScript::Fill() : engine::AppOpenAdScript::NoFill());
    } else if (w[1] == "banner" || w[1] == "interstitial") {
        auto* ads = StandIn<engine::StandInMobileAds, engine::MobileAdsService>(e, error);
        // The service is checked before the word, so a wrong service is reported even when the
        // word is wrong too.
        if (!ads || !Fill(w[2], fill, error)) return false;
        if (w[1] == "banner")
            ads->SetDefaultBannerScript(fill ? engine::BannerAdScript{} : engine::BannerAdScript::NoFill());
        else
            ads->SetDefaultInterstitialScript(fill ? engine::InterstitialAdScript{} : engine::InterstitialAdScript::NoFill());
    } else if (w[1] == "native") {
        auto* ads = StandIn<engine::StandInMobileAds, engine::MobileAdsService>(e, error);
        if (!ads || !Fill(w[2], fill, error)) return false;
        // Native ads have their own default script, reached through the same mobile ads service,
        // so setting it leaves banners and interstitials alone.
        ads->Native().SetDefaultScript(fill ? engine::NativeAdScript{} : engine::NativeAdScript::NoFill());
    } else if (w[1] == "mediation") {
        auto* ads = StandIn<engine::LocalMediation, engine::MediationService>(e, error);
        if (!ads || !Fill(w[2], fill, error)) return false;
        engine::LocalMediation::LoadScript script;
        if (!fill) script.error = engine::MediationErrorInfo{204, "No fill"};
        // Unlike the defaults above, this queues one load, and for interstitials only. A script
        // that wants several mediation loads to fail repeats the command.
        ads->QueueLoad(engine::MediationAdKind::Interstitial, script);
    } else {
        error = "unknown ad kind '" + w[1] + "'";
        return false;
    }
    return true;
}

// Scripts the next fetch.
bool RemoteCommand(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    if (w.size() < 2) return false;
    engine::Engine& e = context.engine();
    auto* scripted = dynamic_cast<engine::ScriptedRemoteConfig*>(&engine::RemoteConfigService::Of(e));
    // A service that is already scripted is reused, so what earlier commands queued on it is kept;
    // installing happens only when another class is in place.
    if (!scripted) scripted = &engine::RemoteConfigService::Install<engine::ScriptedRemoteConfig>(e);
    engine::FetchResult result;
    if (w[1] == "ok") {
        engine::RemoteValues values;
        for (std::size_t i = 2; i < w.size(); ++i) {
            // Splits at the first equals sign: "speed=1.5" gives the key "speed" and the number
            // 1.5. In "a=b=2" the rest is "b=2", which is not a number, so the word is refused.
            const auto eq = w[i].find('=');
            double number = 0.0;
            const char* begin = w[i].data() + (eq == std::string::npos ? 0 : eq + 1);
            const char* end = w[i].data() + w[i].size();
            auto [ptr, ec] = std::from_chars(begin, end, number);
            // Refuses a missing equals sign, an empty key, and a value that is empty or has text
            // after the number. Returning here leaves both queues untouched, so one bad word drops
            // the whole command.
            if (eq == std::string::npos || eq == 0 || ec != std::errc{} || ptr != end) {
                error = "remote values are KEY=NUMBER";
                return false;
            }
            values.emplace_back(w[i].substr(0, eq), number);
        }
        // "remote ok" with no values is valid and scripts a fetch that succeeds with an empty set.
        result = engine::FetchResult::Success(std::move(values));
    } else if (w.size() != 2) {
        return false;  // only "ok" takes values
    } else if (w[1] == "error") {
        result = engine::FetchResult::Error();
    } else if (w[1] == "throttled") {
        // The throttling ends one hour after the moment this command runs, not one hour after the
        // fetch.
        result = engine::FetchResult::Throttled(engine::RemoteClock::now() + std::chrono::hours(1));
    } else if (w[1] == "cancelled") {
        result = engine::FetchResult::Cancelled();
    } else {
        error = "remote takes ok, error, throttled or cancelled";
        return false;
    }
    // Queued together with the fetch, so each accepted command adds one passing dependency check
    // and one fetch result, and the two queues grow in step.
    scripted->QueueCheck(engine::DependencyStatus::Available);
    scripted->QueueFetch(std::move(result));
    return true;
}

// The setting lasts until the next network command or other caller changes it. An unknown word
// returns false before anything is set.
bool NetworkCommand(engine::ScriptContext&, const std::vector<std::string>& w, std::string&) {
    if (w.size() != 2) return false;
    if (w[1] == "none")
        engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    else if (w[1] == "carrier")
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    else if (w[1] == "lan")
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    else
        return false;
    return true;
}

bool PermissionCommand(engine::ScriptContext&, const std::vector<std::string>& w, std::string&) {
    if (w.size() != 3 || w[1] != "camera" || (w[2] != "grant" && w[2] != "deny")) return false;
    // Camera is the one permission a script can answer. The finger commands refuse to touch the
    // screen while a request is pending, and their message points to this command.
    engine::Permissions::Instance().Answer("android.permission.CAMERA", w[2] == "grant");
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"ad",
                   {"ad close", "ad appopen|banner|interstitial|native|mediation fill|nofill", "ad appopen failshow"},
                   "dismisses the full-screen ad that is up; sets how the next ads of a kind load",
                   true,
                   &AdCommand});
VS_SCRIPT_COMMAND({"remote",
                   {"remote ok KEY=N...", "remote error|throttled|cancelled"},
                   "how the next remote-configuration fetch ends",
                   true,
                   &RemoteCommand});
VS_SCRIPT_COMMAND({"network", {"network none|carrier|lan"}, "the phone's network", true, &NetworkCommand});
VS_SCRIPT_COMMAND({"permission",
                   {"permission camera grant|deny"},
                   "the player's answer to the camera permission dialog",
                   true,
                   &PermissionCommand});
