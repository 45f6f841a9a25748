/*
 * Formats a mediation error as one line, for example "code 3: timeout".
 */
#include "engine/services/mediation/mediation_types.h"

namespace engine {

std::string MediationErrorInfo::ToString() const { return "code " + std::to_string(code) + ": " + message; }

}  // namespace engine
