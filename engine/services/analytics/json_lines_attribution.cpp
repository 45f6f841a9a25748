#include "engine/services/analytics/json_lines_attribution.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_record.h"
#include "engine/services/analytics/analytics_service.h"

namespace engine {
namespace {

json_detail::Json Pairs(const AttributionValues& values) {
    json_detail::Json list = json_detail::Json::array();
    for (const auto& [name, value] : values) {
        json_detail::Json entry = json_detail::Json::object();
        entry["name"] = name;
        entry["value"] = value;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

void JsonLinesAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    CheckAnalyticsName(name);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["event"] = std::string(name);
    line["values"] = Pairs(values);
    file_.Append(json_detail::Dump(line, false));
}

void JsonLinesAttribution::ReportAdRevenue(const AdRevenueReport& report) {
    json_detail::Json revenue = json_detail::Json::object();
    revenue["monetization_network"] = report.monetizationNetwork;
    revenue["mediation_network"] = report.mediationNetwork;
    revenue["revenue"] = report.revenue;
    revenue["currency"] = report.currency;
    revenue["parameters"] = Pairs(report.additionalParameters);
    json_detail::Json line = json_detail::Json::object();
    line["time"] = UtcTimestampNow();
    line["ad_revenue"] = std::move(revenue);
    file_.Append(json_detail::Dump(line, false));
}

}  // namespace engine
