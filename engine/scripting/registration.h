#pragma once

// Runs `expr` once while the program starts (static initialisation), from any .cpp file.
// The executable links every object file of the game, so a registration in a file nothing
// else references still runs.
#define VS_SCRIPTING_CONCAT_INNER(a, b) a##b
#define VS_SCRIPTING_CONCAT(a, b) VS_SCRIPTING_CONCAT_INNER(a, b)
#define VS_AT_STARTUP(expr)                                                                   \
    namespace {                                                                               \
    [[maybe_unused]] const bool VS_SCRIPTING_CONCAT(vsRegistered, __LINE__) = ((expr), true); \
    }
