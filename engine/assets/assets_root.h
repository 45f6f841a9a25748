#pragma once

#include <filesystem>

namespace engine {

// Where the game's data files live when nobody says otherwise, in this order:
//   1. the VS_ASSETS_DIR environment variable, when set and not empty;
//   2. the nearest "assets" folder beside the running executable or above it (so a binary
//      under build/<config>/... finds the repository's assets/);
//   3. "assets" in the current directory.
std::filesystem::path DefaultAssetsRoot();

}  // namespace engine
