#pragma once

#include <filesystem>

#include "engine/platform/result.h"
#include "engine/services/remote_config/local_remote_config.h"

namespace engine {

class Settings;

// Remote configuration served from a local JSON file, so the "server's" values can be changed
// without rebuilding: an object of numbers, e.g. {"appOpenAds": 1, "time_load_startapp": 6}.
// The file is read at every fetch. The dependency check always finds the service available.
// A fetch fails with an error (logged) when no file is set, or the file is missing or bad.
class FileRemoteConfig final : public LocalRemoteConfig {
public:
    static constexpr std::string_view kFileKey = "remote_config.file";

    FileRemoteConfig(Engine& engine, std::filesystem::path file);

    // The file named by the settings; relative names are taken from the assets folder.
    static std::filesystem::path PathFromSettings(const Settings& settings);
    // The numbers of a remote values file, in file order. Entries that are not numbers are
    // skipped with a warning naming their key.
    static Result<RemoteValues> ReadValues(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return file_; }

    void CheckAndFixDependencies(CheckCallback done) override;
    void Fetch(double cacheExpirationSeconds, FetchCallback done) override;

private:
    std::filesystem::path file_;
};

}  // namespace engine
