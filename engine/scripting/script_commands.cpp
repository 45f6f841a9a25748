/*
 * Holds the command words a scripted run accepts, in one process-wide table keyed by word. Add
 * checks a command before storing it, AddOrDie turns a refusal into an abort, and Find hands out
 * pointers into the table, which stay valid until that word is removed.
 */
#include "engine/scripting/script_commands.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::map<std::string, ScriptCommand, std::less<>>& Table() {
    static std::map<std::string, ScriptCommand, std::less<>> table;
    return table;
}

// Refuses the space and every byte below it, so tabs and control characters too. The cast keeps
// bytes above 127 from comparing as negative and being refused with them.
bool IsWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (static_cast<unsigned char>(c) <= ' ' || c == '#') return false;
    return true;
}

}  // namespace

bool ScriptCommands::Add(ScriptCommand command) {
    if (!IsWord(command.word) || command.usage.empty() || !command.run) return false;
    // The key is copied first because the command, its word included, is moved in the same call.
    std::string word = command.word;
    return Table().emplace(std::move(word), std::move(command)).second;
}

void ScriptCommands::AddOrDie(ScriptCommand command) {
    const std::string word = command.word;
    if (Add(std::move(command))) return;
    std::fprintf(stderr, "the script command '%s' is registered twice or is not a word\n", word.c_str());
    std::abort();
}

const ScriptCommand* ScriptCommands::Find(std::string_view word) {
    auto it = Table().find(word);
    return it == Table().end() ? nullptr : &it->second;
}

const std::map<std::string, ScriptCommand, std::less<>>& ScriptCommands::All() { return Table(); }

void ScriptCommands::Remove(std::string_view word) {
    if (auto it = Table().find(word); it != Table().end()) Table().erase(it);
}

std::string UsageOf(const ScriptCommand& command) {
    std::string text = "usage: ";
    // Two forms "a" and "b" give "usage: a | b".
    for (std::size_t i = 0; i < command.usage.size(); ++i) text += (i ? " | " : "") + command.usage[i];
    return text;
}

}  // namespace engine
