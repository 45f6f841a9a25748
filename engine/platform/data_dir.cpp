/*
 * Works out the application's data folder from XDG_DATA_HOME, else the home directory, else the
 * working directory, and adds kFolderName. It only builds the path and creates nothing on disk.
 */
#include "engine/platform/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFolderName = "vehicle-sim";

std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    // A relative value is treated as unset, so the result does not depend on the working
    // directory.
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDir() {
    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (!home.empty()) return home;
    // No usable $HOME: ask the user database.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found still null. pw_dir points into buffer, and the
    // returned path copies it.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    std::filesystem::path base = AbsoluteFromEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::filesystem::path home = HomeDir();
        if (!home.empty()) {
            base = home / ".local" / "share";
        } else {
            // Last resort: the working directory, never the file system root.
            std::error_code error;
            base = std::filesystem::current_path(error);
            if (error) base = ".";
        }
    }
    return base / kFolderName;
}

}  // namespace engine
