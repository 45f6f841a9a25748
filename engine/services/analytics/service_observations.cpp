/*
 * Builds the JSON forms of analytics parameters, attribution values and revenue reports, and emits
 * observations that carry them. The JSON-lines sinks use the same builders, so a record in a file
 * and its observation have the same shape.
 */
#include "engine/services/analytics/service_observations.h"

#include <variant>

#include "engine/platform/observations.h"

namespace engine {

nlohmann::ordered_json ParametersJson(std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["name"] = parameter.name;
        // The type held by the variant decides the JSON type: a string stays text, std::int64_t
        // becomes an integer and double a floating-point number, so 3 and 3.0 stay distinct.
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::ordered_json ValuesJson(const AttributionValues& values) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // A list of name/value objects, unlike one object keyed by name, keeps order and duplicates:
    // k=1 then k=2 gives two entries.
    for (const auto& [name, value] : values) list.push_back({{"name", name}, {"value", value}});
    return list;
}

nlohmann::ordered_json AdRevenueJson(const AdRevenueReport& report) {
    nlohmann::ordered_json revenue = nlohmann::ordered_json::object();
    revenue["monetization_network"] = report.monetizationNetwork;
    revenue["mediation_network"] = report.mediationNetwork;
    revenue["revenue"] = report.revenue;
    revenue["currency"] = report.currency;
    revenue["parameters"] = ValuesJson(report.additionalParameters);
    return revenue;
}

void ObserveAnalyticsEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Enabled is tested first so that the parameter JSON is not built when nothing will be
    // emitted.
    if (Observations::Enabled()) Observations::Emit("analytics", {{"name", name}, {"parameters", ParametersJson(parameters)}});
}

void ObserveUserProperty(std::string_view name, std::string_view value) {
    if (Observations::Enabled()) Observations::Emit("analytics_user_property", {{"name", name}, {"value", value}});
}

void ObserveAttributionEvent(std::string_view name, const AttributionValues& values) {
    if (Observations::Enabled()) Observations::Emit("attribution", {{"name", name}, {"values", ValuesJson(values)}});
}

// The report's JSON object is itself the payload, without the "ad_revenue" wrapper that the
// JSON-lines sink puts round it.
void ObserveAdRevenue(const AdRevenueReport& report) {
    if (Observations::Enabled()) Observations::Emit("ad_revenue", AdRevenueJson(report));
}

}  // namespace engine
