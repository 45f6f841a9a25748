/*
 * Makes StandInMobileAds the default mobile-ads service, keeping that class out of the interface
 * header.
 */
#include "engine/services/mobile_ads/mobile_ads_service.h"

#include "engine/core/engine.h"
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"

namespace engine {

std::unique_ptr<MobileAdsService> MobileAdsService::MakeDefault(Engine& engine) {
    return std::make_unique<StandInMobileAds>(engine);
}

}  // namespace engine
