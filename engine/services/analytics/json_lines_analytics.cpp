#include "engine/services/analytics/json_lines_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_record.h"

namespace engine {

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    CheckAnalyticsName(name);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["event"] = std::string(name);
    json_detail::Json list = json_detail::Json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        json_detail::Json entry = json_detail::Json::object();
        entry["name"] = parameter.name;
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        list.push_back(std::move(entry));
    }
    line["parameters"] = std::move(list);
    file_.Append(json_detail::Dump(line, false));
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    CheckAnalyticsName(name);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["user_property"] = std::string(name);
    line["value"] = std::string(value);
    file_.Append(json_detail::Dump(line, false));
}

}  // namespace engine
