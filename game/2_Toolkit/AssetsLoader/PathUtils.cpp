/*
 * Builds folder paths by joining a fixed folder name to the engine's data folder, creating the
 * folder first when asked.
 */
#include "2_Toolkit/AssetsLoader/PathUtils.h"

#include <filesystem>

#include "engine/platform/data_folder.h"

namespace {

std::string Folder(const char* name, bool autoCreate) {
    const std::filesystem::path path = engine::DataDir() / name;
    // Missing parents are created too, so the data folder itself need not exist yet. These
    // overloads throw on a file system error.
    if (autoCreate && !std::filesystem::exists(path)) std::filesystem::create_directories(path);
    return path.string();
}

}  // namespace

std::string PathUtils::GetDataPath() { return engine::DataDir().string(); }
std::string PathUtils::GetDownloadFolderPath(bool autoCreate) { return Folder(DOWNLOAD_FOLDER_NAME, autoCreate); }
std::string PathUtils::GetSaveFolderPath(bool autoCreate) { return Folder(SAVE_FOLDER_NAME, autoCreate); }
std::string PathUtils::GetScreenShotFolderPath(bool autoCreate) { return Folder(SCREENSHOT_FOLDER_NAME, autoCreate); }
