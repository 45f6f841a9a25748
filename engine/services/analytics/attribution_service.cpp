/*
 * Picks the default attribution sink through the same RecordingOrJsonLines helper as analytics,
 * passing the current settings and its own word, "attribution"; the engine argument is not used.
 */
#include "engine/services/analytics/attribution_service.h"

#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_attribution.h"
#include "engine/services/analytics/recording_attribution.h"
#include "engine/services/analytics/settings_choice.h"

namespace engine {

std::unique_ptr<AttributionService> AttributionService::MakeDefault(Engine&) {
    return RecordingOrJsonLines<AttributionService, RecordingAttribution, JsonLinesAttribution>(Settings::Current(),
                                                                                                "attribution");
}

}  // namespace engine
