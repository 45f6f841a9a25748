#include "engine/services/mediation/mediation_service.h"

#include "engine/core/engine.h"
#include "engine/services/mediation/local_mediation.h"

namespace engine {
namespace {

// Holds the engine's mediation service for the engine's lifetime.
class MediationSlot final : public EngineService {
public:
    explicit MediationSlot(Engine& engine) : engine_(engine) {}

    MediationService& Get() {
        if (!service_) service_ = std::make_unique<LocalMediation>(engine_);
        return *service_;
    }
    void Set(std::unique_ptr<MediationService> service) { service_ = std::move(service); }

private:
    Engine& engine_;
    std::unique_ptr<MediationService> service_;
};

}  // namespace

MediationService& MediationService::Current() { return Of(Engine::Current()); }

MediationService& MediationService::Of(Engine& engine) { return engine.Service<MediationSlot>().Get(); }

MediationService& MediationService::Install(Engine& engine, std::unique_ptr<MediationService> service) {
    MediationSlot& slot = engine.Service<MediationSlot>();
    slot.Set(std::move(service));
    return slot.Get();
}

}  // namespace engine
