#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

// The game's one entry point to the analytics service. The first copy keeps its object across
// scene loads; later copies destroy theirs. Only LogAdsEvent is used by the game (the ad
// gate reports through it); the other reports are kept for levels and selections.
class AnalyticsManager : public engine::Component {
    VS_CLASS(AnalyticsManager)

public:
    static inline engine::Ref<AnalyticsManager> instance;

    // `placement` not empty: parameters "placement" and "error"; both empty: only
    // "placement" = ""; placement empty and an error: no parameters. A missing placement or a
    // failing service is logged at error level and never reaches the caller.
    void LogAdsEvent(std::string_view eventName, std::optional<std::string_view> placement, std::string_view error);

    // Guarded like LogAdsEvent.
    void LogLevelCompleteEvent(std::string_view level);
    void LogLevelFailEvent(std::string_view level);
    void LogLevelRewardEvent(std::string_view level, std::string_view position);
    void SetUserproperties(std::string_view level);
    void LogEventInGame(std::string_view eventName, std::string_view modeName, std::string_view selectValue);
    void LogSelectVape(std::string_view selectValue);
    // Not guarded: errors reach the caller.
    void LogSelectSkin(std::string_view vapeType, std::string_view vapeIndex);
    void LogTrickSelect(std::string_view trickIndex);
    void LogBackgroundSelect(std::string_view backgroundIndex);
    void LogJuiceSelect(std::string_view juiceIndex);
    // Once per level name, remembered under the preference key "start_" + name.
    void LogLevelStartEvent(std::string_view lvName);
    void LogLevelRestartEvent(std::string_view lvName);
    void LogCompletedEvent(std::string_view lvName);
    void LogUnlocklRewardEvent(std::string_view lvName, std::string_view part);

protected:
    void Awake() override;
};
