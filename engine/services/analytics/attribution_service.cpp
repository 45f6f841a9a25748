#include "engine/services/analytics/attribution_service.h"

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_attribution.h"
#include "engine/services/analytics/recording_attribution.h"

namespace engine {
namespace {

std::unique_ptr<AttributionService> FromSettings(const Settings& settings) {
    const std::string name = settings.GetString(JsonLinesAttribution::kFileKey);
    if (name.empty()) return std::make_unique<RecordingAttribution>();
    std::filesystem::path file = JsonLinesFile::InFolder(DataDir(), name);
    if (file.empty()) {
        Log::Error("Settings key " + std::string(JsonLinesAttribution::kFileKey) +
                   " must be a plain file name; attribution events stay in memory");
        return std::make_unique<RecordingAttribution>();
    }
    return std::make_unique<JsonLinesAttribution>(std::move(file));
}


}  // namespace

std::unique_ptr<AttributionService> AttributionService::MakeDefault(Engine&) {
    return FromSettings(Settings::Current());
}

}  // namespace engine
