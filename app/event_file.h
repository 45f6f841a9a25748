#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/log.h"

// Writes every observation as one JSON line with the frame number and game time, each line
// through to the file at once, so the file holds everything up to a crash or a kill. Also
// records the log's lines from `minLevel` up (passing every line on to the previous sink).
// When a line cannot be written the run is asked to quit and WriteError says why.
class EventFile {
public:
    // Null when the file cannot be opened; `error` says why.
    static std::unique_ptr<EventFile> Open(const std::string& path, engine::LogLevel minLevel, std::string& error);
    ~EventFile();
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    // Empty while every line was written.
    std::string WriteError() const;

private:
    EventFile(std::FILE* file, std::string path, engine::LogLevel minLevel);
    void Write(const std::string& line);

    std::FILE* file_;
    std::string path_;
    std::thread::id mainThread_;
    std::atomic<int> frame_{0};
    std::atomic<float> time_{0.f};
    mutable std::mutex mutex_;  // log lines may come from other threads
    std::string writeError_;
    std::shared_ptr<engine::LogSink> previousLog_;
};
