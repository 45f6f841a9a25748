/*
 * Puts new content in place through a temp file, a sync and a rename. In WriteFileAtomically, ok
 * and problem carry the first failure down to a single cleanup point that removes the temp file. A
 * probe that stops the write returns at once instead, with no error text, and before the rename it
 * leaves the temp file behind. IsAtomicWriteTempName recognises such leftovers by their prefix.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTempInfix = ".tmp-";

std::string Describe(std::string_view what, int error) { return std::string(what) + ": " + std::strerror(error); }

bool WriteAll(int fd, const char* data, std::size_t size, std::string& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // Interrupted before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            error = Describe("write failed", errno);
            return false;
        }
        // write may accept fewer bytes than asked; the loop goes on with the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("could not open folder to sync", errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Describe("folder sync failed", errno);
    ::close(fd);
    return ok;
}

}  // namespace

bool IsAtomicWriteTempName(const std::filesystem::path& target, const std::string& fileName) {
    const std::string prefix = target.filename().string() + std::string(kTempInfix);
    // Needs at least one character after the prefix: for "save.json", the name
    // "save.json.tmp-a1B2c3" matches and "save.json.tmp-" does not.
    return fileName.size() > prefix.size() && fileName.compare(0, prefix.size(), prefix) == 0;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error,
                         const AtomicWriteProbe& probe) {
    std::string problem;
    const auto stop = [&](AtomicWriteStep step) { return probe && !probe(step); };

    // A bare file name has an empty parent path, which could not be opened for the folder sync.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / (target.filename().string() + std::string(kTempInfix) + "XXXXXX")).string();
    // mkostemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = Describe("could not create temp file in " + folder.string(), errno);
        return false;
    }
    const std::string tempPath(name.data());
    if (stop(AtomicWriteStep::TempCreated)) {
        ::close(fd);
        return false;
    }

    const std::size_t half = bytes.size() / 2;
    bool ok = WriteAll(fd, bytes.data(), half, problem);
    if (ok && stop(AtomicWriteStep::HalfWritten)) {
        ::close(fd);
        return false;
    }
    ok = ok && WriteAll(fd, bytes.data() + half, bytes.size() - half, problem);
    if (ok && stop(AtomicWriteStep::Written)) {
        ::close(fd);
        return false;
    }
    // Must come before the rename; otherwise a power cut could leave the target's name on a file
    // whose bytes never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        problem = Describe("sync failed", errno);
        ok = false;
    }
    // Closes even after a failure, but keeps the earlier error message.
    if (::close(fd) != 0 && ok) {
        problem = Describe("close failed", errno);
        ok = false;
    }
    if (ok && stop(AtomicWriteStep::Synced)) return false;
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        problem = Describe("rename failed", errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        if (error) *error = problem;
        return false;
    }
    // From here on the target already has the new content, even when the result is false.
    if (stop(AtomicWriteStep::Renamed)) return false;
    // The rename is done; a failed folder sync only means it might not survive a power cut yet.
    if (!SyncFolder(folder, problem)) {
        if (error) *error = problem;
        return false;
    }
    return true;
}

}  // namespace engine
