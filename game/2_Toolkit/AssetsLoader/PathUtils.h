#pragma once

#include <string>

// The standard folders under the game's data folder.
class PathUtils {
public:
    static constexpr const char* DOWNLOAD_FOLDER_NAME = "Download";
    static constexpr const char* SAVE_FOLDER_NAME = "Save";
    static constexpr const char* SCREENSHOT_FOLDER_NAME = "Screenshot";

    static std::string GetDataPath();
    // The path is returned whether or not the folder exists; autoCreate makes it first.
    static std::string GetDownloadFolderPath(bool autoCreate);
    static std::string GetSaveFolderPath(bool autoCreate);
    static std::string GetScreenShotFolderPath(bool autoCreate);
};
