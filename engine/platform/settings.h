#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/result.h"

namespace engine {

using SettingValue = std::variant<bool, std::int64_t, double, std::string>;

// Read-only settings loaded from a JSON object file: strings, numbers and bools, nested
// objects addressed with dotted keys ("ads.interstitial_unit"). Values may be secrets (ad
// keys), so nothing here ever logs or reports a value, only keys and file names.
// A Get of the wrong kind gives the default; GetFloat also takes integers, GetInt does not
// take fractions, and an integer beyond int range gives the default.
class Settings {
public:
    Settings() = default;

    // Errors name the file (missing, unreadable, not JSON, not an object). Arrays and nulls
    // are skipped with a warning naming their key.
    static Result<Settings> LoadFile(const std::filesystem::path& path);
    // `sourceName` stands for the file in messages.
    static Result<Settings> Parse(std::string_view jsonText, std::string_view sourceName);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::vector<std::string> Keys() const;

    // The settings the game reads: the innermost ScopedSettings, else empty settings.
    static const Settings& Current();

private:
    std::map<std::string, SettingValue, std::less<>> values_;
};

// Makes `settings` current for its lifetime (the app for its whole run, tests); nests.
class ScopedSettings {
public:
    explicit ScopedSettings(const Settings& settings);
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    const Settings* previous_;
};

}  // namespace engine
