#include "engine/services/analytics/recording_attribution.h"

#include "engine/services/analytics/analytics_service.h"

namespace engine {

void RecordingAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    CheckAnalyticsName(name);
    events_.push_back({std::string(name), values});
}

}  // namespace engine
