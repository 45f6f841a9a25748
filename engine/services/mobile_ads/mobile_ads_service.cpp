#include "engine/services/mobile_ads/mobile_ads_service.h"

#include "engine/core/engine.h"
#include "engine/services/mobile_ads/stand_in_mobile_ads.h"

namespace engine {
namespace {

// Holds the engine's mobile-ads service for the engine's lifetime.
class MobileAdsSlot final : public EngineService {
public:
    explicit MobileAdsSlot(Engine& engine) : engine_(engine) {}

    MobileAdsService& Get() {
        if (!service_) service_ = std::make_unique<StandInMobileAds>(engine_);
        return *service_;
    }
    void Set(std::unique_ptr<MobileAdsService> service) { service_ = std::move(service); }

private:
    Engine& engine_;
    std::unique_ptr<MobileAdsService> service_;
};

}  // namespace

MobileAdsService& MobileAdsService::Current() { return Of(Engine::Current()); }

MobileAdsService& MobileAdsService::Of(Engine& engine) { return engine.Service<MobileAdsSlot>().Get(); }

MobileAdsService& MobileAdsService::Install(Engine& engine, std::unique_ptr<MobileAdsService> service) {
    MobileAdsSlot& slot = engine.Service<MobileAdsSlot>();
    slot.Set(std::move(service));  // null: the default stand-in is made again on next use
    return slot.Get();
}

}  // namespace engine
