#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scripting/registration.h"

namespace engine {

class Engine;

// The sections a scripted run's `dump` line carries beside the shown screens. A mode names
// its section and writes its fields; a section that writes nothing (left null) is left out
// of that dump, so a mode's section shows only while the mode is on screen.
//   VS_DUMP_SECTION("audio", [](engine::Engine& e, nlohmann::ordered_json& out) { ... });
class DumpSections {
public:
    using Writer = std::function<void(Engine&, nlohmann::ordered_json& out)>;

    // False (and nothing changes) when the name is empty, taken or one of the dump's own
    // fields ("scene", "screens", "money").
    static bool Add(std::string name, Writer writer);
    // Sections in name order.
    static const std::map<std::string, Writer, std::less<>>& All();
    // Adds every section that writes something to `dump`. A section that throws is reported
    // in its place as {"error": "..."}.
    static void WriteAll(Engine& engine, nlohmann::ordered_json& dump);
    // For tests: takes a section away.
    static void Remove(std::string_view name);

    // Add for start-up registrations: a refused name stops the program with a message.
    static void AddOrDie(std::string name, Writer writer);
};

}  // namespace engine

#define VS_DUMP_SECTION(name, writer) VS_AT_STARTUP(::engine::DumpSections::AddOrDie(name, writer))
