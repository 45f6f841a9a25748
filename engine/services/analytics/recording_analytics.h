#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/analytics/analytics_service.h"

namespace engine {

struct RecordedAnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    friend bool operator==(const RecordedAnalyticsEvent&, const RecordedAnalyticsEvent&) = default;
};

// Keeps every event in memory, for tests and for runs with no analytics file set.
class RecordingAnalytics final : public AnalyticsService {
public:
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    using AnalyticsService::LogEvent;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    const std::vector<RecordedAnalyticsEvent>& Events() const { return events_; }
    const std::vector<std::pair<std::string, std::string>>& UserProperties() const { return properties_; }
    void Clear();

    // The next `calls` calls throw std::runtime_error(message) and record nothing, as a
    // failing sink would.
    void FailNext(int calls, std::string message);

private:
    void MaybeFail();

    std::vector<RecordedAnalyticsEvent> events_;
    std::vector<std::pair<std::string, std::string>> properties_;
    int failuresLeft_ = 0;
    std::string failure_;
};

}  // namespace engine
