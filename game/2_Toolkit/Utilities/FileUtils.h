#pragma once

#include <cstdint>
#include <string>

// File and folder helpers. Errors of the file system (a missing folder, a denied access) reach
// the caller as std::filesystem::filesystem_error.
class FileUtils {
public:
    // The file exists and is not empty.
    static bool IsValidFile(const std::string& filePath);
    // Trimmed, with every character outside A-Z a-z 0-9 _ . and space removed, then every space.
    static std::string GetValidFileName(const std::string& fileName);
    // Deletes the folder with everything in it: in each folder its files first, then its
    // subfolders, then the folder. Links inside are removed, never followed. An entry that
    // cannot be deleted does not stop the others; the first one is then thrown, naming how
    // many failed. A missing folder throws "no such file or directory".
    static void DeleteDirectory(const std::string& targetDir);
    // Total bytes of the files in the folder and its subfolders; 0 for a missing folder.
    // Links are not followed, so nothing outside the folder is counted.
    static std::int64_t GetDirectorySize(const std::string& target_dir);
};
