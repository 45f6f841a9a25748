/*
 * Makes StandInAppOpenAds the default app-open service, keeping that class out of the interface
 * header.
 */
#include "engine/services/mobile_ads/app_open_ad.h"

#include "engine/core/engine.h"
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"

namespace engine {

std::unique_ptr<AppOpenAdService> AppOpenAdService::MakeDefault(Engine& engine) {
    return std::make_unique<StandInAppOpenAds>(engine);
}

}  // namespace engine
