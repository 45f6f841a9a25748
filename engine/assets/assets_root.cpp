#include "engine/assets/assets_root.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
constexpr int kMaxLevelsUp = 8;
}

std::filesystem::path DefaultAssetsRoot() {
    if (const char* env = std::getenv("VS_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path dir = exe.parent_path();
        for (int i = 0; i < kMaxLevelsUp && !dir.empty(); ++i) {
            const std::filesystem::path candidate = dir / "assets";
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return std::filesystem::path("assets");
}

}  // namespace engine
