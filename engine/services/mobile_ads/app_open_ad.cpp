#include "engine/services/mobile_ads/app_open_ad.h"

#include "engine/core/engine.h"
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"

namespace engine {
namespace {

// Holds the engine's app-open ad service for the engine's lifetime.
class AppOpenAdSlot final : public EngineService {
public:
    explicit AppOpenAdSlot(Engine& engine) : engine_(engine) {}

    AppOpenAdService& Get() {
        if (!service_) service_ = std::make_unique<StandInAppOpenAds>(engine_);
        return *service_;
    }
    void Set(std::unique_ptr<AppOpenAdService> service) { service_ = std::move(service); }

private:
    Engine& engine_;
    std::unique_ptr<AppOpenAdService> service_;
};

}  // namespace

AppOpenAdService& AppOpenAdService::Current() { return Of(Engine::Current()); }

AppOpenAdService& AppOpenAdService::Of(Engine& engine) { return engine.Service<AppOpenAdSlot>().Get(); }

AppOpenAdService& AppOpenAdService::Install(Engine& engine, std::unique_ptr<AppOpenAdService> service) {
    AppOpenAdSlot& slot = engine.Service<AppOpenAdSlot>();
    slot.Set(std::move(service));  // null: the default stand-in is made again on next use
    return slot.Get();
}

}  // namespace engine
