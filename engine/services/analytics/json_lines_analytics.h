#pragma once

#include <filesystem>

#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/json_lines_file.h"

namespace engine {

// The local analytics sink: appends each event as one JSON line,
//   {"time":"...Z","event":"inter_ad","parameters":[{"name":"placement","value":"x"}]}
// and each user property as {"time":"...Z","user_property":"level","value":"3"}.
// Write failures are logged (once per run of failures), never thrown.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    static constexpr std::string_view kFileKey = "analytics.file";

    explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    using AnalyticsService::LogEvent;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    JsonLinesFile file_;
};

}  // namespace engine
