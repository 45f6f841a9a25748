#include "engine/platform/file_preferences.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/json_number.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Bigger than any real preferences file; anything larger is treated as damaged.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
constexpr int kMaxAsideCopies = 1000;

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string Serialize(const PreferenceEntries& entries) {
    Json object = Json::object();
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            const std::optional<double> stored = json_number::FloatToJson(*real);
            if (stored) object[key] = *stored;  // non-finite floats never get in
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The first free "<file>.unreadable-<n>".
std::optional<fs::path> AsidePath(const fs::path& file) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        fs::path candidate = file;
        candidate += ".unreadable-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            if (!error || error == std::errc::no_such_file_or_directory) return candidate;
        }
    }
    return std::nullopt;
}

// Keeps a bad file's bytes under an aside name; empty if that was not possible.
std::optional<fs::path> PutAside(const fs::path& file, bool keepOriginal) {
    const std::optional<fs::path> aside = AsidePath(file);
    if (!aside) return std::nullopt;
    std::error_code error;
    if (keepOriginal) {
        fs::copy_file(file, *aside, fs::copy_options::none, error);
    } else {
        fs::rename(file, *aside, error);
    }
    if (error) return std::nullopt;
    return aside;
}

void RemoveStaleTempFiles(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return;
        const std::string name = it->path().filename().string();
        if (IsAtomicWriteTempName(file, name)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

enum class ReadStatus { Missing, Read, Unreadable };

ReadStatus ReadWholeFile(const fs::path& file, std::string& text, std::string& problem) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return ReadStatus::Missing;
    if (error) {
        problem = error.message();
        return ReadStatus::Unreadable;
    }
    if (status.type() != fs::file_type::regular) {
        problem = "not a regular file";
        return ReadStatus::Unreadable;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        problem = error ? error.message() : "file too large";
        return ReadStatus::Unreadable;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "could not open";
        return ReadStatus::Unreadable;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "read failed";
        return ReadStatus::Unreadable;
    }
    return ReadStatus::Read;
}

}  // namespace

FilePreferences::FilePreferences(fs::path folder, std::string fileName) : folder_(std::move(folder)) {
    if (!IsPlainFileName(fileName)) {
        Log::Error("Preferences: file name " + QuoteForLog(fileName) + " is not a plain file name; using prefs.json");
        fileName = "prefs.json";
    }
    path_ = folder_ / fileName;
    Load();
}

Preferences::Loaded FilePreferences::ReadStorage() {
    RemoveStaleTempFiles(folder_, path_);

    Loaded loaded;
    std::string text;
    std::string problem;
    const ReadStatus status = ReadWholeFile(path_, text, problem);
    if (status == ReadStatus::Missing) return loaded;

    Json object;
    if (status == ReadStatus::Read) {
        object = Json::parse(text, nullptr, false);
        if (object.is_discarded()) problem = "not valid JSON";
        else if (!object.is_object()) problem = "not a JSON object";
    }
    if (!problem.empty()) {
        const std::optional<fs::path> aside = PutAside(path_, false);
        if (aside) {
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + " is unreadable (" + problem +
                       "); moved it to " + QuoteForLog(aside->string()) + " and started empty");
        } else {
            writeBlocked_ = true;
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + " is unreadable (" + problem +
                       ") and could not be moved aside; preferences will not be saved this session");
        }
        return loaded;
    }

    std::vector<std::string> badKeys;
    for (const auto& [key, value] : object.items()) {
        if (value.is_number_integer()) {
            constexpr std::int64_t kMin = std::numeric_limits<int>::min();
            constexpr std::int64_t kMax = std::numeric_limits<int>::max();
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                  : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
            if (fits) {
                loaded.entries.emplace(key, static_cast<int>(value.get<std::int64_t>()));
                continue;
            }
        } else if (value.is_number_float()) {
            if (const std::optional<float> real = json_number::JsonToFloat(value.get<double>())) {
                loaded.entries.emplace(key, *real);
                continue;
            }
        } else if (value.is_string()) {
            loaded.entries.emplace(key, value.get<std::string>());
            continue;
        }
        badKeys.push_back(key);
    }
    if (!badKeys.empty()) {
        std::string names;
        for (const std::string& key : badKeys) names += (names.empty() ? "" : ", ") + QuoteForLog(key);
        const std::optional<fs::path> aside = PutAside(path_, true);
        if (aside) {
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + ": dropped entries with unusable values: " +
                       names + "; the original is kept as " + QuoteForLog(aside->string()));
            loaded.rewrite = true;
        } else {
            writeBlocked_ = true;
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + ": entries with unusable values: " + names +
                       "; could not copy the file aside, so preferences will not be saved this session");
        }
    }
    return loaded;
}

bool FilePreferences::WriteStorage(const PreferenceEntries& entries, std::string& error) {
    if (writeBlocked_) {
        error = "the unreadable file " + QuoteForLog(path_.string()) + " could not be put aside, so it is not overwritten";
        return false;
    }
    std::error_code folderError;
    fs::create_directories(folder_, folderError);
    if (folderError) {
        error = "could not create " + QuoteForLog(folder_.string()) + ": " + folderError.message();
        return false;
    }
    std::string reason;
    if (!WriteFileAtomically(path_, Serialize(entries), &reason)) {
        error = QuoteForLog(path_.string()) + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace engine
