/*
 * Checks ad unit identifiers and SDK keys by length and character set, and reads both from the
 * settings. The readers log an empty or malformed value but still return it, so a caller that must
 * refuse it has to run the check itself.
 */
#include "engine/services/mediation/mediation_ids.h"

#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

constexpr std::size_t kUnitLength = 16;
constexpr std::size_t kSdkKeyLength = 86;

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsKeyChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// The log lines name the settings key and not its value, which keeps an SDK key out of the log.
template <class Check>
std::string Checked(const Settings& settings, std::string_view key, Check wellFormed, std::string_view what) {
    std::string value = settings.GetString(key);
    if (value.empty())
        Log::Error("Settings key " + QuoteForLog(key) + " holds no " + std::string(what));
    else if (!wellFormed(value))
        Log::Error("Settings key " + QuoteForLog(key) + " does not hold a " + std::string(what) + " of the expected form");
    return value;
}

}  // namespace

// Upper-case digits are refused: sixteen characters with one 'A' among them fail.
bool IsWellFormedMediationAdUnitId(std::string_view id) {
    if (id.size() != kUnitLength) return false;
    for (char c : id)
        if (!IsLowerHex(c)) return false;
    return true;
}

bool IsWellFormedMediationSdkKey(std::string_view key) {
    if (key.size() != kSdkKeyLength) return false;
    for (char c : key)
        if (!IsKeyChar(c)) return false;
    return true;
}

std::string MediationAdUnitIdSetting(const Settings& settings, std::string_view key) {
    return Checked(settings, key, IsWellFormedMediationAdUnitId, "mediation ad unit identifier");
}

std::string MediationSdkKeySetting(const Settings& settings, std::string_view key) {
    return Checked(settings, key, IsWellFormedMediationSdkKey, "mediation SDK key");
}

}  // namespace engine
