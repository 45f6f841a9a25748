#include "engine/services/consent/consent_service.h"

#include <array>

#include "engine/services/consent/stand_in_consent.h"

namespace engine {
namespace {

// Indexed by the enum's numeric value, so the order must follow ConsentStatus: value 3 gives
// "obtained".
constexpr std::array<std::string_view, 4> kNames{"unknown", "not_required", "required", "obtained"};

}  // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
    const auto index = static_cast<int>(status);
    // Negative or too large values fall back to "unknown".
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(index)] : kNames[0];
}

std::optional<ConsentStatus> ParseConsentStatus(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ConsentStatus>(i);
    return std::nullopt;
}

std::unique_ptr<ConsentService> ConsentService::MakeDefault(Engine& engine) {
    return std::make_unique<StandInConsent>(engine);
}

}  // namespace engine
