/*
 * Copies attribution events and revenue reports into memory after emitting their observations; an
 * event with an empty name throws before either happens.
 */
#include "engine/services/analytics/recording_attribution.h"

#include "engine/services/analytics/service_observations.h"

#include "engine/services/analytics/analytics_service.h"

namespace engine {

void RecordingAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    CheckAnalyticsName(name);
    ObserveAttributionEvent(name, values);
    events_.push_back({std::string(name), values});
}

void RecordingAttribution::ReportAdRevenue(const AdRevenueReport& report) {
    ObserveAdRevenue(report);
    reports_.push_back(report);
}

}  // namespace engine
