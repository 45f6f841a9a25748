#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/preferences.h"

namespace engine {

// Preferences kept in one JSON object file (default: <folder>/prefs.json), keys in sorted
// order. Writes are atomic (see WriteFileAtomically): a crash leaves the old or the new
// values, never a mix. The folder is made on the first write.
//
// On load, a file that cannot be read or is not a JSON object is logged as an error and
// renamed to "<file>.unreadable-<n>", and the store starts empty. If only some entries are
// bad, those are logged by key, the good ones are kept, the original file is copied aside
// the same way and a cleaned file is written on the next flush. Nothing is lost silently:
// if a bad file cannot be put aside, this store refuses to overwrite it.
class FilePreferences final : public Preferences {
public:
    static constexpr std::string_view kDefaultFileName = "prefs.json";

    explicit FilePreferences(std::filesystem::path folder, std::string fileName = std::string(kDefaultFileName));

    const std::filesystem::path& FilePath() const { return path_; }

    // Whether `file` (links followed) is, or would become, one of the store's own files in
    // `folder`: the preferences, their temporary and set-aside copies, the folder's lock.
    // Nothing else may write there under those names.
    static bool IsStoreFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                            std::string_view fileName = kDefaultFileName);

protected:
    Loaded ReadStorage() override;
    bool WriteStorage(const PreferenceEntries& entries, std::string& error) override;

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool writeBlocked_ = false;
};

}  // namespace engine
