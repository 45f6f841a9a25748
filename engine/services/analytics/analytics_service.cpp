/*
 * Picks the default analytics sink from the current settings and supplies the empty-name check
 * that the recording and JSON-lines sinks, attribution ones included, run before they observe or
 * store a named event.
 */
#include "engine/services/analytics/analytics_service.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_analytics.h"
#include "engine/services/analytics/recording_analytics.h"
#include "engine/services/analytics/settings_choice.h"

namespace engine {

// The engine argument is not used.
std::unique_ptr<AnalyticsService> AnalyticsService::MakeDefault(Engine&) {
    return RecordingOrJsonLines<AnalyticsService, RecordingAnalytics, JsonLinesAnalytics>(Settings::Current(),
                                                                                          "analytics");
}

void CheckAnalyticsName(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("analytics names must not be empty");
}

}  // namespace engine
