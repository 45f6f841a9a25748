/*
 * Turns each analytics call into a one-line JSON object with a UTC time and hands it to the line
 * file. Both methods check the name, then emit the observation, then write, so a refused name
 * leaves no trace, while the observation does not depend on the write succeeding.
 */
#include "engine/services/analytics/json_lines_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_record.h"
#include "engine/services/analytics/service_observations.h"

namespace engine {

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    CheckAnalyticsName(name);
    ObserveAnalyticsEvent(name, parameters);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["event"] = std::string(name);
    line["parameters"] = ParametersJson(parameters);
    file_.Append(json_detail::Dump(line, false));
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    CheckAnalyticsName(name);
    ObserveUserProperty(name, value);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["user_property"] = std::string(name);
    line["value"] = std::string(value);
    file_.Append(json_detail::Dump(line, false));
}

}  // namespace engine
