#pragma once

#include <filesystem>

namespace engine {

// The folder for the game's saved data: $XDG_DATA_HOME/vehicle-sim, or
// ~/.local/share/vehicle-sim when that is unset or not absolute. Not created here: whoever
// writes into it creates it (FilePreferences does).
std::filesystem::path DefaultDataDir();

}  // namespace engine
