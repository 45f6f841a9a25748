/*
 * Turns game happenings into analytics events, mostly through Send, which attaches a single
 * parameter to the event. Guarded wraps the reports whose errors must not reach gameplay code,
 * while the skin, trick, background and juice selections call Send directly and let errors
 * through. Two reports do more than send: level completion also goes to the attribution service,
 * and level start uses the preferences to report a level name only once.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/AnalyticsManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "2_Toolkit/Utilities/KeptInstance.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/attribution_service.h"

namespace {

// Runs a report; any error is logged at error level and goes no further.
template <class Fn>
void Guarded(Fn&& send) noexcept {
    // The function is noexcept, so an exception that got out would end the program. The second
    // handler takes whatever is not derived from std::exception.
    try {
        send();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Analytics report failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("Analytics report failed with an unknown error");
    }
}

void Send(std::string_view name, std::string_view parameter, std::string_view value) {
    engine::AnalyticsService::Current().LogEvent(name, {engine::AnalyticsParameter(std::string(parameter), value)});
}

// Builds one value from two parts: "pod" and "3" give "pod_3".
std::string Joined(std::string_view a, std::string_view b) { return std::string(a) + "_" + std::string(b); }

}  // namespace

void AnalyticsManager::Awake() {
    if (!ClaimKeptInstance(instance, this)) return;
}

void AnalyticsManager::LogAdsEvent(std::string_view eventName, std::optional<std::string_view> placement,
                                   std::string_view error) {
    Guarded([&] {
        // Thrown inside Guarded, so a missing placement ends as a log line and no event is sent.
        // An empty placement is a different case and goes on to the branches below.
        if (!placement) throw std::invalid_argument("the ad event's placement is missing");
        engine::AnalyticsService& analytics = engine::AnalyticsService::Current();
        // With a placement the error parameter goes out even when it is empty, so both parameters
        // are present in this branch.
        if (!placement->empty()) {
            analytics.LogEvent(eventName, {engine::AnalyticsParameter("placement", *placement),
                                           engine::AnalyticsParameter("error", error)});
        } else if (error.empty()) {
            analytics.LogEvent(eventName, {engine::AnalyticsParameter("placement", std::string())});
        } else {
            analytics.LogEvent(eventName);
        }
    });
}

void AnalyticsManager::LogLevelCompleteEvent(std::string_view level) {
    Guarded([&] {
        // Both sends share one guard: if the attribution service throws, the analytics event is
        // skipped too. Level "12" gives the attribution event "af_level_complete_12".
        engine::AttributionService::Current().SendEvent("af_level_complete_" + std::string(level));
        Send("complete_level", "level", level);
    });
}

void AnalyticsManager::LogLevelFailEvent(std::string_view level) {
    Guarded([&] { Send("fail_level", "level", level); });
}

void AnalyticsManager::LogLevelRewardEvent(std::string_view level, std::string_view position) {
    // Here the position forms the event name and the level is the value: position "shop" sends the
    // event "shop_ads".
    Guarded([&] { Send(std::string(position) + "_ads", "level", level); });
}

void AnalyticsManager::SetUserproperties(std::string_view level) {
    Guarded([&] { engine::AnalyticsService::Current().SetUserProperty("level", level); });
}

void AnalyticsManager::LogEventInGame(std::string_view eventName, std::string_view modeName,
                                      std::string_view selectValue) {
    // The mode name is used as the parameter's name, not its value: mode "race" with selection "2"
    // sends race = "2".
    Guarded([&] { Send(eventName, modeName, selectValue); });
}

void AnalyticsManager::LogSelectVape(std::string_view selectValue) {
    Guarded([&] { Send("select_vape", "vape", selectValue); });
}

void AnalyticsManager::LogSelectSkin(std::string_view vapeType, std::string_view vapeIndex) {
    Send("select_skin", "skin", Joined(vapeType, vapeIndex));
}

void AnalyticsManager::LogTrickSelect(std::string_view trickIndex) { Send("select_trick", "trick", trickIndex); }

void AnalyticsManager::LogBackgroundSelect(std::string_view backgroundIndex) {
    Send("select_background", "background", backgroundIndex);
}

void AnalyticsManager::LogJuiceSelect(std::string_view juiceIndex) { Send("select_juice", "juice", juiceIndex); }

void AnalyticsManager::LogLevelStartEvent(std::string_view lvName) {
    // The preference calls stand outside the guard, so an error from them reaches the caller.
    engine::Preferences& prefs = engine::Preferences::Current();
    const std::string key = "start_" + std::string(lvName);
    if (prefs.HasKey(key)) return;
    // The mark is written before the event is sent, so a failed send still counts as reported.
    // Level "5" is remembered under "start_5", and later calls for it return above.
    prefs.SetInt(key, 1);
    Guarded([&] { Send("level_start", "level", lvName); });
}

void AnalyticsManager::LogLevelRestartEvent(std::string_view lvName) {
    Guarded([&] { Send("level_restart", "level", lvName); });
}

void AnalyticsManager::LogCompletedEvent(std::string_view lvName) {
    Guarded([&] { Send("level_completed", "level", lvName); });
}

void AnalyticsManager::LogUnlocklRewardEvent(std::string_view lvName, std::string_view part) {
    // Level name and part travel together as one value: "7" and "wheel" are sent as part =
    // "7_wheel".
    Guarded([&] { Send("unlock_part", "part", Joined(lvName, part)); });
}
