/*
 * Loads and saves preferences as one JSON object on disk, putting a damaged file aside before it
 * can be overwritten. Reading cuts the raw text into members and then parses each on its own, so
 * damage to one value leaves the others usable. Saving turns the entries into text for the atomic
 * writer. The two sides share writeBlocked_: a load that cannot put a bad file aside sets it, and
 * saving is refused from then on.
 */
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
#include "engine/platform/data_folder.h"
#include "engine/platform/json_number.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Bigger than any real preferences file; anything larger is treated as damaged.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
// Once this many names are taken, putting aside fails and the store stops saving.
constexpr int kMaxAsideCopies = 1000;

// A slash or a dot name would lead away from a file in the store's folder, and a NUL would cut the
// path short in system calls.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string Text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Written member by member (entries are sorted already): building one JSON object first would
// cost a linear key search per member.
std::string Serialize(const PreferenceEntries& entries) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        std::string text;
        if (const int* number = std::get_if<int>(&value)) {
            text = std::to_string(*number);
        } else if (const float* real = std::get_if<float>(&value)) {
            const std::optional<double> stored = json_number::FloatToJson(*real);
            if (!stored) continue;  // non-finite floats never get in
            // A whole float keeps its decimal point, as in 2.0, so ReadStorage sees a float again
            // and not an int.
            text = Text(Json(*stored));
        } else {
            text = Text(Json(std::get<std::string>(value)));
        }
        // Chosen after the skip above, so a dropped entry leaves no stray comma.
        out += first ? "\n  " : ",\n  ";
        out += Text(Json(key)) + ": " + text;
        first = false;
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

std::size_t SkipSpace(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}

// From the opening quote at `i` to just past the closing one; npos when unterminated.
std::size_t SkipString(std::string_view text, std::size_t i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// Both views point into the text given to SplitMembers, which has to outlive them unchanged.
struct RawMember {
    std::string_view key;    // with its quotes
    std::string_view value;  // as written
};

// Splits a top-level JSON object into its members' raw texts without judging them, so one
// unusable member (a bad byte, a number out of range) costs only itself. False when the text
// is not an object at all.
bool SplitMembers(std::string_view text, std::vector<RawMember>& out) {
    std::size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') return false;
    i = SkipSpace(text, i + 1);
    // The empty object is settled here because the loop below insists on a key, which also makes
    // it refuse a trailing comma, as in {"a":1,}.
    if (i < text.size() && text[i] == '}') return SkipSpace(text, i + 1) == text.size();
    while (true) {
        if (i >= text.size() || text[i] != '"') return false;
        const std::size_t keyEnd = SkipString(text, i);
        if (keyEnd == std::string_view::npos) return false;
        const std::string_view key = text.substr(i, keyEnd - i);
        i = SkipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':') return false;
        const std::size_t valueStart = SkipSpace(text, i + 1);
        // Counts open brackets without matching their kinds. In {"a":[1,2],"b":3} the comma
        // between 1 and 2 is met at depth 1 and passed over, while the one after the bracket is
        // met at depth 0 and ends the value [1,2].
        int depth = 0;
        for (i = valueStart; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                i = SkipString(text, i);
                if (i == std::string_view::npos) return false;
                // SkipString is already past the closing quote, so without this step the loop's
                // ++i would miss the next character.
                --i;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        if (i >= text.size()) return false;
        std::size_t valueEnd = i;
        while (valueEnd > valueStart && SkipSpace(text, valueEnd - 1) == valueEnd) --valueEnd;
        out.push_back({key, text.substr(valueStart, valueEnd - valueStart)});
        if (text[i] == '}') return SkipSpace(text, i + 1) == text.size();
        if (text[i] != ',') return false;
        i = SkipSpace(text, i + 1);
    }
}

// A key as the log may show it, even when it cannot be decoded.
std::string KeyForLog(std::string_view raw) { return Text(Json(std::string(raw))); }

// The first free "<file>.unreadable-<n>".
std::optional<fs::path> AsidePath(const fs::path& file) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        fs::path candidate = file;
        candidate += ".unreadable-" + std::to_string(n);
        std::error_code error;
        // The link itself is tested, so a dangling link counts as taken. An error other than not
        // found leaves it unknown whether the name is free, and that number is skipped.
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
    // A copy leaves the file in place while its good entries stay in use; a rename clears the name
    // for a fresh start. A rename can replace an existing target, hence the search for a free
    // name, while copy_options::none makes the copy fail instead.
    if (keepOriginal) {
        fs::copy_file(file, *aside, fs::copy_options::none, error);
    } else {
        fs::rename(file, *aside, error);
    }
    if (error) return std::nullopt;
    return aside;
}

// Best effort: a folder that does not exist yet or a file that cannot be removed is passed over
// without a log entry.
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
    // Tested before error, because a missing file may set the error code as well.
    if (status.type() == fs::file_type::not_found) return ReadStatus::Missing;
    if (error) {
        problem = error.message();
        return ReadStatus::Unreadable;
    }
    // Refused before opening, since opening a pipe could block until a writer appears.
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

// Paths that do not exist yet can be resolved too. The parent has to equal the folder exactly, so
// a file in a subfolder does not match.
bool FilePreferences::IsStoreFile(const fs::path& folder, const fs::path& file, std::string_view fileName) {
    std::error_code error;
    const fs::path where = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) return true;  // cannot tell: treat as the store's
    const fs::path home = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return true;
    if (where.parent_path() != home) return false;
    const std::string name = where.filename().string();
    // The prefix test takes in derived names such as prefs.json.unreadable-3, and prefs.json.bak
    // as well.
    return name.starts_with(fileName) || name == kDataFolderLockName;
}

FilePreferences::FilePreferences(fs::path folder, std::string fileName) : folder_(std::move(folder)) {
    if (!IsPlainFileName(fileName)) {
        Log::Error("Preferences: file name " + QuoteForLog(fileName) + " is not a plain file name; using prefs.json");
        fileName = "prefs.json";
    }
    path_ = folder_ / fileName;
    // Has to run after path_ is set, and here instead of in the base class's constructor, where a
    // virtual call would not reach this class's ReadStorage.
    Load();
}

Preferences::Loaded FilePreferences::ReadStorage() {
    RemoveStaleTempFiles(folder_, path_);

    Loaded loaded;
    std::string text;
    std::string problem;
    const ReadStatus status = ReadWholeFile(path_, text, problem);
    if (status == ReadStatus::Missing) return loaded;

    std::vector<RawMember> members;
    if (status == ReadStatus::Read && !SplitMembers(text, members)) problem = "not a JSON object";
    // Filled in by a failed read or a failed split, so one path handles both. An empty file lands
    // here too, as it has no opening brace.
    if (!problem.empty()) {
        const std::optional<fs::path> aside = PutAside(path_, false);
        if (aside) {
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + " is unreadable (" + problem +
                       "); moved it to " + QuoteForLog(aside->string()) + " and started empty");
        } else {
            // Nothing resets this, so saving stays off for the life of the object.
            writeBlocked_ = true;
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + " is unreadable (" + problem +
                       ") and could not be moved aside; preferences will not be saved this session");
        }
        return loaded;
    }

    std::vector<std::string> badKeys;
    for (const RawMember& member : members) {
        // With exceptions turned off, text that does not parse gives a discarded value. It is
        // neither a string nor a number, so a bad key is caught just below and a bad value falls
        // through to the end of the loop.
        const Json keyJson = Json::parse(member.key, nullptr, false);
        if (!keyJson.is_string()) {
            badKeys.push_back(KeyForLog(member.key));
            continue;
        }
        const std::string key = keyJson.get<std::string>();
        const Json value = Json::parse(member.value, nullptr, false);
        if (value.is_number_integer()) {
            constexpr std::int64_t kMin = std::numeric_limits<int>::min();
            constexpr std::int64_t kMax = std::numeric_limits<int>::max();
            // Non-negative integers arrive as unsigned and have to be compared that way:
            // 18446744073709551615 cast to int64_t is -1 and would seem to fit. 3000000000 is
            // above 2147483647, so it is dropped.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                  : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
            if (fits) {
                // When a key is repeated, its last usable value wins.
                loaded.entries.insert_or_assign(key, static_cast<int>(value.get<std::int64_t>()));
                continue;
            }
        } else if (value.is_number_float()) {
            if (const std::optional<float> real = json_number::JsonToFloat(value.get<double>())) {
                loaded.entries.insert_or_assign(key, *real);
                continue;
            }
        } else if (value.is_string()) {
            loaded.entries.insert_or_assign(key, value.get<std::string>());
            continue;
        }
        // Reached by numbers out of range, booleans, null, arrays, objects and text that did not
        // parse.
        badKeys.push_back(QuoteForLog(key));
    }
    if (!badKeys.empty()) {
        std::string names;
        for (const std::string& key : badKeys) names += (names.empty() ? "" : ", ") + key;
        const std::optional<fs::path> aside = PutAside(path_, true);
        if (aside) {
            Log::Error("Preferences file " + QuoteForLog(path_.string()) + ": dropped entries with unusable values: " +
                       names + "; the original is kept as " + QuoteForLog(aside->string()));
            // Requested only once the copy exists, because the rewritten file no longer holds the
            // dropped entries.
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
    // An existing folder is not an error, so this can run on each save.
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
