/*
 * Checks the shape of ad unit identifiers and reads them from the settings, where a bad value is
 * logged but still handed back.
 */
#include "engine/services/mobile_ads/ad_unit_id.h"

#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "ca-app-pub-";
constexpr std::size_t kPublisherDigits = 16;
constexpr std::size_t kUnitDigits = 10;

// True for empty text as well, so callers must check the length themselves.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool IsWellFormedAdUnitId(std::string_view id) {
    // The exact length, 11 + 16 + 1 + 10 = 38, is tested first, which keeps the fixed offsets
    // below within the text.
    if (id.size() != kPrefix.size() + kPublisherDigits + 1 + kUnitDigits) return false;
    if (id.substr(0, kPrefix.size()) != kPrefix) return false;
    const std::string_view rest = id.substr(kPrefix.size());
    return AllDigits(rest.substr(0, kPublisherDigits)) && rest[kPublisherDigits] == '/' &&
           AllDigits(rest.substr(kPublisherDigits + 1));
}

std::string AdUnitIdSetting(const Settings& settings, std::string_view key) {
    std::string id = settings.GetString(key);
    if (id.empty())
        Log::Error("Settings key " + QuoteForLog(key) + " holds no ad unit identifier");
    else if (!IsWellFormedAdUnitId(id))
        Log::Error("Settings key " + QuoteForLog(key) + " does not hold an ad unit identifier of the expected form");
    return id;
}

}  // namespace engine
