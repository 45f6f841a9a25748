#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's data files live when nobody says otherwise: the first usable folder of
//   1. the VS_ASSETS_DIR environment variable, when set and not empty (then the only place
//      looked at: a wrong setting is reported, not silently replaced);
//   2. "assets" beside the running executable;
//   3. the installed data folder relative to the executable (<prefix>/share/vehicle-sim/assets
//      for <prefix>/bin/vehicle-sim);
//   4. the source tree's assets folder, known when the build was configured.
// A folder is usable when it holds the art, sound and language folders (see IsUsableAssetsRoot).
struct AssetsRootSearch {
    std::filesystem::path found;               // empty when no candidate is usable
    std::vector<std::filesystem::path> tried;  // every candidate, in order
    bool fromEnvironment = false;
};
AssetsRootSearch FindAssetsRoot();

// The found folder, else the first candidate (lookups then fail naming that folder).
std::filesystem::path DefaultAssetsRoot();

bool IsUsableAssetsRoot(const std::filesystem::path& folder);

// One line for a refused start: where the search looked and how to point at the assets.
std::string DescribeMissingAssets(const AssetsRootSearch& search);

}  // namespace engine
