/*
 * Keeps one process-wide table of named writers and merges what they produce into a dump's JSON.
 * Start-up registrations fill the table through AddOrDie, and WriteAll later runs the writers in
 * name order, giving each a fresh value of its own.
 */
#include "engine/scripting/dump_sections.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace engine {
namespace {

// A function-local static is built on first use, so registrations running during static
// initialisation find it ready whatever order the .cpp files start in.
std::map<std::string, DumpSections::Writer, std::less<>>& Table() {
    static std::map<std::string, DumpSections::Writer, std::less<>> table;
    return table;
}

bool Reserved(std::string_view name) { return name == "scene" || name == "screens" || name == "money"; }

}  // namespace

bool DumpSections::Add(std::string name, Writer writer) {
    if (name.empty() || !writer || Reserved(name)) return false;
    return Table().emplace(std::move(name), std::move(writer)).second;
}

void DumpSections::AddOrDie(std::string name, Writer writer) {
    // Add takes the name by move, so the message needs its own copy.
    const std::string copy = name;
    if (Add(std::move(name), std::move(writer))) return;
    std::fprintf(stderr, "the dump section '%s' is registered twice or has a reserved name\n", copy.c_str());
    std::abort();
}

const std::map<std::string, DumpSections::Writer, std::less<>>& DumpSections::All() { return Table(); }

void DumpSections::WriteAll(Engine& engine, nlohmann::ordered_json& dump) {
    for (const auto& [name, writer] : Table()) {
        nlohmann::ordered_json fields;
        try {
            writer(engine, fields);
        } catch (const std::exception& error) {
            // Replaces whatever the writer had filled in before it threw, so no half-written
            // section reaches the dump.
            fields = {{"error", error.what()}};
        }
        if (!fields.is_null()) dump[name] = std::move(fields);
    }
}

void DumpSections::Remove(std::string_view name) {
    if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
}

}  // namespace engine
