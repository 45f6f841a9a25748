#include "2_Toolkit/Utilities/FileUtils.h"

#include <filesystem>

namespace fs = std::filesystem;

bool FileUtils::IsValidFile(const std::string& filePath) {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return false;
    const auto size = fs::file_size(filePath, ec);
    return !ec && size > 0;
}

std::string FileUtils::GetValidFileName(const std::string& fileName) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0, end = fileName.size();
    while (begin < end && isSpace(static_cast<unsigned char>(fileName[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(fileName[end - 1]))) --end;
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = fileName[i];
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '.';
        if (keep) out.push_back(c);  // spaces go too: they are removed in the last step anyway
    }
    return out;
}

void FileUtils::DeleteDirectory(const std::string& targetDir) {
    const fs::path root(targetDir);
    if (!fs::is_directory(fs::symlink_status(root)))
        throw fs::filesystem_error("not a folder", root, std::make_error_code(std::errc::not_a_directory));
    for (const auto& entry : fs::directory_iterator(root)) {
        const auto status = entry.symlink_status();
        if (fs::is_directory(status)) {
            DeleteDirectory(entry.path().string());
        } else {
            if (!fs::is_symlink(status))
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
            fs::remove(entry.path());  // a link itself, never what it points to
        }
    }
    fs::remove(root);
}

std::int64_t FileUtils::GetDirectorySize(const std::string& target_dir) {
    const fs::path root(target_dir);
    std::error_code ec;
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
