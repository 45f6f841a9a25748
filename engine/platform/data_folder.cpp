/*
 * Keeps the process's choice of data folder and locks a folder against a second running copy. The
 * folder last given to SetDataDir is what DataDir returns, an empty one meaning the default, while
 * Acquire works on whichever folder it is handed.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/data_dir.h"

namespace engine {
namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataDir() { return Chosen().empty() ? DefaultDataDir() : Chosen(); }

void SetDataDir(std::filesystem::path folder) { Chosen() = std::move(folder); }

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kDataFolderLockName;
    // O_CLOEXEC stops a program started from the game from inheriting the descriptor, which would
    // keep the lock held after the game exits.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot use the data folder " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "another copy of the game is running on the data folder " + folder.string()
                                   : "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
