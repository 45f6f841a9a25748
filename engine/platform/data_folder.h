#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The data folder this run uses: the one given on the command line, else DefaultDataDir().
std::filesystem::path DataDir();
void SetDataDir(std::filesystem::path folder);

inline constexpr const char* kDataFolderLockName = ".vehicle-sim.lock";

// One running copy of the game per data folder: held from Acquire until destroyed (or the
// process ends). A second copy's Acquire fails, naming the folder.
class DataFolderLock {
public:
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
