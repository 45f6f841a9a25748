#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/local_date_time.h"
#include "engine/platform/log.h"

// The command line of vehicle-sim.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;       // empty: the user's data folder
    std::string settingsFile;  // empty: assets/settings.json when present
    std::optional<std::uint64_t> seed;
    float frameTime = 1.f / 61.f;
    std::string script;        // file, or "-" for standard input
    std::string eventsFile;
    engine::LogLevel logLevel = engine::LogLevel::Warning;  // the least level the events file records
    std::string screenshot;
    std::optional<engine::LocalDateTime> clock;  // the phone's clock, set; else the system's
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
void PrintUsage(std::FILE* out);
