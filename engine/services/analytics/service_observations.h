#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/attribution_service.h"

namespace engine {

// The JSON forms analytics and attribution records share, in the local files and in the
// observations: [{"name": ..., "value": ...}] in order.
nlohmann::ordered_json ParametersJson(std::span<const AnalyticsParameter> parameters);
nlohmann::ordered_json ValuesJson(const AttributionValues& values);
nlohmann::ordered_json AdRevenueJson(const AdRevenueReport& report);

// What the services were told, as observations: "analytics" {name, parameters},
// "analytics_user_property" {name, value}, "attribution" {name, values}, "ad_revenue" {...}.
void ObserveAnalyticsEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);
void ObserveUserProperty(std::string_view name, std::string_view value);
void ObserveAttributionEvent(std::string_view name, const AttributionValues& values);
void ObserveAdRevenue(const AdRevenueReport& report);

}  // namespace engine
