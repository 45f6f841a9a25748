#pragma once

#include <filesystem>

// Writes every screen of the benchmark's list as FOLDER/NAME.png (the frame as the benchmark
// draws it); 0 when all were written.
int WriteEveryScreen(const std::filesystem::path& folder);
