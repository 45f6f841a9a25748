/*
 * Makes LocalMediation the default mediation service, so that code using the interface needs no
 * include of that class.
 */
#include "engine/services/mediation/mediation_service.h"

#include "engine/core/engine.h"
#include "engine/services/mediation/local_mediation.h"

namespace engine {

std::unique_ptr<MediationService> MediationService::MakeDefault(Engine& engine) {
    return std::make_unique<LocalMediation>(engine);
}

}  // namespace engine
