/*
 * Stores analytics calls in memory and can be told to fail. MaybeFail runs ahead of the name
 * check, so a simulated failure is used up even by a call with an empty name.
 */
#include "engine/services/analytics/recording_analytics.h"

#include "engine/services/analytics/service_observations.h"

#include <stdexcept>

namespace engine {

void RecordingAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    MaybeFail();
    CheckAnalyticsName(name);
    ObserveAnalyticsEvent(name, parameters);
    events_.push_back({std::string(name), {parameters.begin(), parameters.end()}});
}

void RecordingAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    MaybeFail();
    CheckAnalyticsName(name);
    ObserveUserProperty(name, value);
    properties_.emplace_back(std::string(name), std::string(value));
}

// Leaves any pending simulated failures in place.
void RecordingAnalytics::Clear() {
    events_.clear();
    properties_.clear();
}

// A new count replaces the old one rather than adding to it, and zero or less cancels failures
// still pending.
void RecordingAnalytics::FailNext(int calls, std::string message) {
    failuresLeft_ = calls > 0 ? calls : 0;
    failure_ = message.empty() ? "analytics sink failed" : std::move(message);
}

void RecordingAnalytics::MaybeFail() {
    if (failuresLeft_ <= 0) return;
    --failuresLeft_;
    throw std::runtime_error(failure_);
}

}  // namespace engine
