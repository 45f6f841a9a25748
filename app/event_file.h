#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/log.h"

// Writes every observation as one JSON line with the frame number and game time. Also
// records the log's warnings and errors (passing every line on to the previous sink).
class EventFile {
public:
    // Null when the file cannot be opened; `error` says why.
    static std::unique_ptr<EventFile> Open(const std::string& path, std::string& error);
    ~EventFile();
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

private:
    explicit EventFile(std::FILE* file);

    std::FILE* file_;
    std::shared_ptr<engine::LogSink> previousLog_;
};
