/*
 * Packs an ad action into an "ad" observation, doing no work while observations are off and
 * omitting an empty error.
 */
#include "engine/services/mobile_ads/ad_observation.h"

#include "engine/platform/observations.h"

namespace engine {

void ObserveAd(std::string_view format, std::string_view action, std::string_view error) {
    if (!Observations::Enabled()) return;
    nlohmann::ordered_json fields = {{"format", format}, {"action", action}};
    if (!error.empty()) fields["error"] = error;
    Observations::Emit("ad", std::move(fields));
}

}  // namespace engine
