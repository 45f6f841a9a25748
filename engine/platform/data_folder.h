#pragma once

#include <filesystem>

namespace engine {

// The data folder this run uses: the one given on the command line, else DefaultDataDir().
std::filesystem::path DataDir();
void SetDataDir(std::filesystem::path folder);

}  // namespace engine
