#pragma once

#include <string>
#include <string_view>

namespace engine {

class Settings;

// Whether `id` has the mobile-ads unit form: "ca-app-pub-", 16 digits, "/", 10 digits.
bool IsWellFormedAdUnitId(std::string_view id);

// The ad unit identifier stored under `key` in the settings. A missing or malformed one is
// reported by key only (identifiers are never written to the log) and returned as it is, so
// loads with it fail the way the service fails them.
std::string AdUnitIdSetting(const Settings& settings, std::string_view key);

}  // namespace engine
