/*
 * Checks files, cleans file names, deletes folder trees and adds up folder sizes. DeleteDirectory
 * checks its target and passes it to DeleteTree, which records failures instead of throwing so
 * that the walk can go on; the record then becomes a single exception. Both recursive walks look
 * at the status of an entry itself, not of a link's target, which keeps them inside the folder.
 */
#include "2_Toolkit/Utilities/FileUtils.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

bool FileUtils::IsValidFile(const std::string& filePath) {
    // The error_code overloads make a missing or unreadable path answer false instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return false;
    const auto size = fs::file_size(filePath, ec);
    return !ec && size > 0;
}

std::string FileUtils::GetValidFileName(const std::string& fileName) {
    // Matches the space and the codes from tab to carriage return directly, so the result does not
    // depend on the locale.
    const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0, end = fileName.size();
    while (begin < end && isSpace(static_cast<unsigned char>(fileName[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(fileName[end - 1]))) --end;
    // For example, " my file-1.txt " becomes "myfile1.txt". A name without any permitted character
    // comes back empty.
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = fileName[i];
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '.';
        if (keep) out.push_back(c);  // spaces go too: they are removed in the last step anyway
    }
    return out;
}

namespace {

// Removes what it can below `folder`, files first, then subfolders, then the folder itself.
// The first failure is kept in `failure`; every other entry is still tried.
void DeleteTree(const fs::path& folder, std::optional<fs::filesystem_error>& failure, int& failures) {
    const auto failed = [&](const fs::path& path, std::error_code ec) {
        ++failures;
        if (!failure) failure.emplace("cannot delete", path, ec);
    };
    std::error_code ec;
    // Subfolders are only collected during the loop and entered after it, when this folder's
    // iterator is closed, so a deep tree does not hold one open directory per level.
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec) {
            failed(it->path(), ec);
            // The loop condition stops at any error, so it is cleared here to let the walk reach
            // the remaining entries.
            ec.clear();
            continue;
        }
        if (fs::is_directory(status)) {
            folders.push_back(it->path());
            continue;
        }
        // Write access helps only where the file's own mode matters; the removal is tried
        // even when it cannot be given (another owner's file in a writable folder).
        std::error_code ignored;
        if (!fs::is_symlink(status))
            fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
        // remove returns false without an error when the entry is already gone, which does not
        // count as a failure.
        if (!fs::remove(it->path(), ec) && ec) failed(it->path(), ec);  // a link itself, never its target
        ec.clear();
    }
    if (ec) failed(folder, ec);
    for (const fs::path& sub : folders) DeleteTree(sub, failure, failures);
    // Fails when something inside could not be deleted, so the folders above a stuck entry are
    // counted as well: one stuck file directly in the root gives two failures.
    if (!fs::remove(folder, ec) && ec) failed(folder, ec);
}

}  // namespace

void FileUtils::DeleteDirectory(const std::string& targetDir) {
    const fs::path root(targetDir);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(root, ec);
    if (!fs::exists(status))
        throw fs::filesystem_error("no such folder", root, std::make_error_code(std::errc::no_such_file_or_directory));
    if (!fs::is_directory(status))
        throw fs::filesystem_error("not a folder", root, std::make_error_code(std::errc::not_a_directory));
    std::optional<fs::filesystem_error> failure;
    int failures = 0;
    DeleteTree(root, failure, failures);
    if (!failure) return;
    if (failures == 1) throw *failure;
    throw fs::filesystem_error(std::to_string(failures) + " entries could not be deleted, the first", failure->path1(),
                               failure->code());
}

std::int64_t FileUtils::GetDirectorySize(const std::string& target_dir) {
    const fs::path root(target_dir);
    std::error_code ec;
    // A link to a folder also gives 0 here, because symlink_status reports the link itself.
    if (!fs::is_directory(fs::symlink_status(root, ec))) return 0;
    std::int64_t total = 0;
    for (const auto& entry : fs::directory_iterator(root)) {
        const auto status = entry.symlink_status();
        if (fs::is_directory(status))
            total += GetDirectorySize(entry.path().string());
        else if (fs::is_regular_file(status))
            total += static_cast<std::int64_t>(entry.file_size());
    }
    return total;
}
