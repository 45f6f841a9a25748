#include "engine/platform/data_folder.h"

#include "engine/platform/data_dir.h"

namespace engine {
namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataDir() { return Chosen().empty() ? DefaultDataDir() : Chosen(); }

void SetDataDir(std::filesystem::path folder) { Chosen() = std::move(folder); }

}  // namespace engine
