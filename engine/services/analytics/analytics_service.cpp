#include "engine/services/analytics/analytics_service.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_analytics.h"
#include "engine/services/analytics/recording_analytics.h"

namespace engine {
namespace {

std::unique_ptr<AnalyticsService> FromSettings(const Settings& settings) {
    const std::string name = settings.GetString(JsonLinesAnalytics::kFileKey);
    if (name.empty()) return std::make_unique<RecordingAnalytics>();
    std::filesystem::path file = JsonLinesFile::InFolder(DataDir(), name);
    if (file.empty()) {
        Log::Error("Settings key " + std::string(JsonLinesAnalytics::kFileKey) +
                   " must be a plain file name; analytics events stay in memory");
        return std::make_unique<RecordingAnalytics>();
    }
    return std::make_unique<JsonLinesAnalytics>(std::move(file));
}


}  // namespace

void CheckAnalyticsName(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("analytics names must not be empty");
}

std::unique_ptr<AnalyticsService> AnalyticsService::MakeDefault(Engine&) {
    return FromSettings(Settings::Current());
}

}  // namespace engine
