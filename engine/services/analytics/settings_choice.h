#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_file.h"

namespace engine {

// The form of an event service the settings choose: a JSON-lines file in the data folder
// when `JsonLines::kFileKey` names one, else a recording kept in memory.
template <class Interface, class Recording, class JsonLines>
std::unique_ptr<Interface> RecordingOrJsonLines(const Settings& settings, std::string_view events) {
    const std::string name = settings.GetString(JsonLines::kFileKey);
    if (name.empty()) return std::make_unique<Recording>();
    std::filesystem::path file = JsonLinesFile::InFolder(DataDir(), name);
    if (file.empty()) {
        Log::Error("Settings key " + std::string(JsonLines::kFileKey) + " must be a plain file name that is not the saved preferences; " +
                   std::string(events) + " events stay in memory");
        return std::make_unique<Recording>();
    }
    return std::make_unique<JsonLines>(std::move(file));
}

}  // namespace engine
