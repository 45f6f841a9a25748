#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Appends lines to one file, opening, appending and closing for each line so every line is
// on disk as soon as it is written and several processes never share an open stream. The
// folder is created when missing. A failing write is logged once until a write works again.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    // `line` must hold no line break (JSON text dumped on one line holds none).
    bool Append(std::string_view line);

    const std::filesystem::path& Path() const { return file_; }

    // A plain file name in `folder`; empty when `name` is empty, is not a plain name (holds a
    // folder part, "." or "..") or names one of the preferences store's own files.
    static std::filesystem::path InFolder(const std::filesystem::path& folder, std::string_view name);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    bool failing_ = false;
};

// ISO 8601 UTC text of the current time with milliseconds ("2024-05-01T12:00:00.250Z").
std::string UtcTimestampNow();

}  // namespace engine
