#pragma once

#include <string>
#include <string_view>

namespace engine {

class Settings;

// Whether `id` has the mediation unit form: 16 lower-case hexadecimal digits.
bool IsWellFormedMediationAdUnitId(std::string_view id);
// Whether `key` has the mediation SDK key form: 86 letters, digits, underscores or hyphens.
bool IsWellFormedMediationSdkKey(std::string_view key);

// The mediation unit identifier or SDK key stored under `key` in the settings. A missing or
// malformed one is reported by key only (these values are never written to the log) and
// returned as it is, so the service refuses it the way it refuses any bad value.
std::string MediationAdUnitIdSetting(const Settings& settings, std::string_view key);
std::string MediationSdkKeySetting(const Settings& settings, std::string_view key);

}  // namespace engine
