/*
 * Chooses the folder that game data is read from and words the message for when none fits. One
 * search builds an ordered candidate list, takes the first entry that passes the folder check, and
 * hands back both the choice and the list. The fallback root and the message are worked out from
 * such a search record instead of probing the disk in their own way.
 */
#include "engine/assets/assets_root.h"

#include <array>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Folders every shipped assets tree has; one missing means a half-installed copy.
constexpr std::array<const char*, 3> kRequiredFolders = {"ui", "audio", "localization"};

// Follows the Linux link to the running binary. An error gives an empty path, which makes the
// caller leave out the executable-relative candidates.
fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> BuiltInCandidates() {
    std::vector<fs::path> out;
    if (const fs::path exe = ExecutableFolder(); !exe.empty()) {
        out.push_back(exe / "assets");
#ifdef VS_INSTALLED_ASSETS_FROM_BIN
        // Folds ".." by text alone, so a joined path like /opt/x/bin/../share becomes /opt/x/share
        // without consulting the disk.
        out.push_back((exe / VS_INSTALLED_ASSETS_FROM_BIN).lexically_normal());
#endif
    }
#ifdef VS_SOURCE_ASSETS_DIR
    out.emplace_back(VS_SOURCE_ASSETS_DIR);
#endif
    return out;
}

}  // namespace

bool IsUsableAssetsRoot(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing, so an unreadable
    // folder simply counts as unusable.
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    for (const char* name : kRequiredFolders)
        if (!fs::is_directory(folder / name, ec)) return false;
    return true;
}

AssetsRootSearch FindAssetsRoot() {
    AssetsRootSearch search;
    if (const char* env = std::getenv("VS_ASSETS_DIR"); env != nullptr && *env != '\0') {
        // Set even if the folder proves unusable, because the message must then name the variable
        // as the source.
        search.fromEnvironment = true;
        search.tried.emplace_back(env);
    } else {
        search.tried = BuiltInCandidates();
    }
    for (const fs::path& candidate : search.tried) {
        if (IsUsableAssetsRoot(candidate)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

fs::path DefaultAssetsRoot() {
    AssetsRootSearch search = FindAssetsRoot();
    if (!search.found.empty()) return search.found;
    // The list is empty only when the variable is unset, the executable is unknown and no source
    // folder was compiled in; "assets" is then relative to the working directory.
    return search.tried.empty() ? fs::path("assets") : search.tried.front();
}

std::string DescribeMissingAssets(const AssetsRootSearch& search) {
    std::string places;
    for (const fs::path& place : search.tried) places += (places.empty() ? "" : ", ") + place.string();
    if (places.empty()) places = "(nowhere: the executable's folder is unknown)";
    std::string needs;
    for (const char* name : kRequiredFolders) needs += (needs.empty() ? "" : ", ") + std::string(name);
    const std::string where = search.fromEnvironment ? "VS_ASSETS_DIR names " : "looked in ";
    return "no usable assets folder (one holding " + needs + "): " + where + places +
           "; set VS_ASSETS_DIR to the game's assets folder";
}

}  // namespace engine
