/*
 * Serves remote configuration from a JSON file of numbers. Fetch hands the base class a reader
 * that runs when the answer is due, and the base class keeps the values and calls back. ReadValues
 * returns each problem as a failure text, which Fetch logs and turns into a plain error result, so
 * callers learn only that the fetch failed.
 */
#include "engine/services/remote_config/file_remote_config.h"

#include "engine/assets/assets_root.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/platform/json_record.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 1,048,576 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxFileBytes = 1024u * 1024u;

std::string Source(const fs::path& file) { return "remote values file " + QuoteForLog(file.string()); }

}  // namespace

FileRemoteConfig::FileRemoteConfig(Engine& engine, fs::path file) : LocalRemoteConfig(engine), file_(std::move(file)) {}

// A relative name is taken from the assets folder, so the game runs from any folder.
fs::path FileRemoteConfig::PathFromSettings(const Settings& settings) {
    const fs::path file(settings.GetString(kFileKey));
    // An empty name stays empty instead of becoming the assets folder itself, so ReadValues can
    // report that no file is set.
    if (file.empty() || file.is_absolute()) return file;
    return DefaultAssetsRoot() / file;
}

Result<RemoteValues> FileRemoteConfig::ReadValues(const fs::path& file) {
    if (file.empty()) return Result<RemoteValues>::Failure("no remote values file is set (settings key " + std::string(kFileKey) + ")");
    const std::string source = Source(file);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Tested before the error code, which may also be set for a missing file, so that case keeps
    // its own message.
    if (status.type() == fs::file_type::not_found) return Result<RemoteValues>::Failure(source + ": missing");
    if (error || status.type() != fs::file_type::regular)
        return Result<RemoteValues>::Failure(source + ": not a readable file");
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kMaxFileBytes) return Result<RemoteValues>::Failure(source + ": too large or unreadable");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<RemoteValues>::Failure(source + ": could not be opened");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets other flags; only a real read error sets this one.
    if (in.bad()) return Result<RemoteValues>::Failure(source + ": could not be read");

    json_detail::Json root;
    std::string parseError;
    if (!json_detail::Parse(text, root, parseError)) return Result<RemoteValues>::Failure(source + ": " + parseError);
    if (!root.is_object()) return Result<RemoteValues>::Failure(source + ": does not hold a JSON object");

    RemoteValues values;
    for (const auto& [key, value] : root.items()) {
        if (value.is_number() && std::isfinite(value.get<double>())) {
            values.emplace_back(key, value.get<double>());
        } else if (value.is_boolean()) {
            // Booleans are accepted as numbers: true becomes 1 and false becomes 0.
            values.emplace_back(key, value.get<bool>() ? 1.0 : 0.0);
        } else {
            Log::Warning(source + ": key " + QuoteForLog(key) + " does not hold a number; skipped");
        }
    }
    return Result<RemoteValues>::Success(std::move(values));
}

void FileRemoteConfig::CheckAndFixDependencies(CheckCallback done) {
    // Answered on the next frame, never inside the call itself.
    AnswerLater(1, [done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void FileRemoteConfig::Fetch(double cacheExpirationSeconds, FetchCallback done) {
    // The callback owns a copy of the path and reads the file one frame later, so edits made up to
    // then count. When the base class finds no network, the reader is not run at all.
    FinishFetchLater(
        cacheExpirationSeconds, 1,
        [file = file_] {
            Result<RemoteValues> values = ReadValues(file);
            if (!values) {
                Log::Error("Remote configuration fetch failed: " + values.Error());
                return FetchResult::Error();
            }
            return FetchResult::Success(std::move(values).Value());
        },
        std::move(done));
}

}  // namespace engine
