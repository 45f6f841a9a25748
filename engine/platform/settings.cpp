/*
 * Turns a JSON file into a flat map from dotted keys to typed values and answers lookups from it.
 * LoadFile checks the file and reads its text, then Parse flattens the object tree; either one
 * reports failure through Result. The typed getters go through Find, which matches key and stored
 * type together, and fall back to the caller's default. Current reads one atomic pointer that
 * ScopedSettings swaps in and puts back, so scopes must end in the reverse order of their
 * creation.
 */
#include "engine/platform/settings.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/platform/json_number.h"
#include "engine/platform/json_record.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

std::atomic<const Settings*> g_override{nullptr};

std::string Source(std::string_view name) { return "settings file " + QuoteForLog(name); }

// Null both for a missing key and for a value of another type, so a getter cannot tell the two
// apart. The pointer looks into the map and is valid only while that entry lives.
template <class T>
const T* Find(const std::map<std::string, SettingValue, std::less<>>& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Result<Settings> Settings::LoadFile(const fs::path& path) {
    const std::string source = Source(path.string());
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing path may also set error, so this test comes first to give the clearer message.
    if (status.type() == fs::file_type::not_found) return Result<Settings>::Failure(source + ": missing");
    if (error || status.type() != fs::file_type::regular)
        return Result<Settings>::Failure(source + ": not a readable file");
    const std::uintmax_t size = fs::file_size(path, error);
    // The limit is applied before the text is read into memory; a file of exactly 4 MiB still
    // passes.
    if (error || size > kMaxFileBytes) return Result<Settings>::Failure(source + ": too large or unreadable");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Settings>::Failure(source + ": could not be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Result<Settings>::Failure(source + ": could not be read");
    return Parse(text, path.string());
}

Result<Settings> Settings::Parse(std::string_view jsonText, std::string_view sourceName) {
    const std::string source = Source(sourceName);
    Json root;
    std::string error;
    if (!json_detail::Parse(jsonText, root, error)) return Result<Settings>::Failure(source + ": " + error);
    if (!root.is_object()) return Result<Settings>::Failure(source + ": does not hold a JSON object");

    Settings settings;
    // Walks nested objects with an explicit stack, so deep nesting cannot exhaust the call stack.
    std::vector<std::pair<std::string, const Json*>> pending{{"", &root}};
    while (!pending.empty()) {
        // The pointers refer into root, which must stay unchanged during the walk. For
        // {"ads":{"unit":"x"}} the first pass queues "ads" and the second stores "ads.unit".
        auto [prefix, object] = std::move(pending.back());
        pending.pop_back();
        for (const auto& [name, value] : object->items()) {
            std::string key = prefix.empty() ? name : prefix + "." + name;
            SettingValue setting;
            if (value.is_object()) {
                pending.emplace_back(std::move(key), &value);
                continue;
            } else if (value.is_boolean()) {
                setting = value.get<bool>();
            } else if (value.is_number_unsigned()) {
                const auto number = value.get<std::uint64_t>();
                // Integers without a minus sign arrive here. Up to 9223372036854775807 they stay
                // integers; larger ones become doubles and may lose low digits, so GetInt gives
                // the default for them while GetFloat finds them as doubles.
                if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    setting = static_cast<std::int64_t>(number);
                else
                    setting = static_cast<double>(number);
            } else if (value.is_number_integer()) {
                setting = value.get<std::int64_t>();
            } else if (value.is_number_float()) {
                setting = value.get<double>();
            } else if (value.is_string()) {
                setting = value.get<std::string>();
            } else {
                Log::Warning(source + ": key " + QuoteForLog(key) + " holds " + value.type_name() +
                             ", which settings do not support; skipped");
                continue;
            }
            // Quoted before the emplace, which may move key away.
            const std::string logged = QuoteForLog(key);
            // An object's own entries are stored before those of objects nested in it, so in
            // {"a":{"b":1},"a.b":2} the 2 is kept and the nested 1 is dropped.
            if (!settings.values_.emplace(std::move(key), std::move(setting)).second)
                Log::Warning(source + ": key " + logged + " is given more than once; the first one is used");
        }
    }
    return Result<Settings>::Success(std::move(settings));
}

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(values_, key);
    return value ? *value : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const std::int64_t* value = Find<std::int64_t>(values_, key);
    // A stored 3000000000 does not fit a 32-bit int and gives the default rather than a wrapped
    // number.
    if (!value || !std::in_range<int>(*value)) return defaultValue;
    return static_cast<int>(*value);
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    // Large whole numbers may round: 16777217 comes back as 16777216.
    if (const std::int64_t* whole = Find<std::int64_t>(values_, key)) return static_cast<float>(*whole);
    if (const double* real = Find<double>(values_, key)) return json_number::JsonToFloat(*real).value_or(defaultValue);
    return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const bool* value = Find<bool>(values_, key);
    return value ? *value : defaultValue;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

const Settings& Settings::Current() {
    static const Settings empty;
    // A scoped object is returned by reference, so callers must not keep the result beyond that
    // object's life.
    const Settings* scoped = g_override.load();
    return scoped ? *scoped : empty;
}

ScopedSettings::ScopedSettings(const Settings& settings) : previous_(g_override.exchange(&settings)) {}

ScopedSettings::~ScopedSettings() { g_override.store(previous_); }

}  // namespace engine
