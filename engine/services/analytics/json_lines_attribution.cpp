/*
 * Writes attribution events and revenue reports as JSON lines that share one file. The key beside
 * "time" tells them apart: "event" for one, "ad_revenue" for the other. As in the analytics sink,
 * the observation goes out before the write.
 */
#include "engine/services/analytics/json_lines_attribution.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_record.h"
#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/service_observations.h"

namespace engine {
void JsonLinesAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    CheckAnalyticsName(name);
    ObserveAttributionEvent(name, values);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["event"] = std::string(name);
    line["values"] = ValuesJson(values);
    file_.Append(json_detail::Dump(line, false));
}

// A report has no name to check, so one with empty fields is written as it stands.
void JsonLinesAttribution::ReportAdRevenue(const AdRevenueReport& report) {
    ObserveAdRevenue(report);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["ad_revenue"] = AdRevenueJson(report);
    file_.Append(json_detail::Dump(line, false));
}

}  // namespace engine
