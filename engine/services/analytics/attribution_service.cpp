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

// Holds the engine's attribution service for the engine's lifetime.
class AttributionSlot final : public EngineService {
public:
    explicit AttributionSlot(Engine&) {}

    AttributionService& Get() {
        if (!service_) service_ = FromSettings(Settings::Current());
        return *service_;
    }
    void Set(std::unique_ptr<AttributionService> service) { service_ = std::move(service); }

private:
    std::unique_ptr<AttributionService> service_;
};

}  // namespace

AttributionService& AttributionService::Current() { return Of(Engine::Current()); }

AttributionService& AttributionService::Of(Engine& engine) { return engine.Service<AttributionSlot>().Get(); }

AttributionService& AttributionService::Install(Engine& engine, std::unique_ptr<AttributionService> service) {
    AttributionSlot& slot = engine.Service<AttributionSlot>();
    slot.Set(std::move(service));  // null: the settings' choice is made again on next use
    return slot.Get();
}

}  // namespace engine
