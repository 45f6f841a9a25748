#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scripting/registration.h"

namespace engine {

class Engine;
class UiTestDriver;

// What a script command works on: the running game and its frames.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    virtual Engine& engine() = 0;
    virtual UiTestDriver& input() = 0;
    // Runs frames of the run's frame time (fewer when the game quits).
    virtual void Step(int frames) = 0;
    virtual float FrameTime() const = 0;
};

// One command word of a scripted run. `usage` and `does` are the README's table row and
// the help text, so the table lists exactly what the executable accepts.
struct ScriptCommand {
    using Handler = std::function<bool(ScriptContext&, const std::vector<std::string>& words, std::string& error)>;

    std::string word;
    std::vector<std::string> usage;  // its forms, e.g. {"wait SECONDS"}
    std::string does;                // one line
    // True for commands that only script the phone or an outside service (no frame runs,
    // no object is touched): before the first frame they apply before the game starts.
    bool setup = false;
    // Gets every word of the line (words[0] is the command); false with `error` set stops
    // the run.
    Handler run;
};

// The command words scripts accept. Modes add theirs from their own files:
//   VS_SCRIPT_COMMAND({"horn", {"horn [SECONDS]"}, "holds the horn button", false, &Horn});
class ScriptCommands {
public:
    // False (and nothing changes) when the word is empty, has spaces, is taken, has no usage
    // or has no handler.
    static bool Add(ScriptCommand command);
    static const ScriptCommand* Find(std::string_view word);
    // In word order.
    static const std::map<std::string, ScriptCommand, std::less<>>& All();
    // For tests: takes a command away.
    static void Remove(std::string_view word);

    // Add for start-up registrations: a refused command stops the program with a message.
    static void AddOrDie(ScriptCommand command);
};

// "usage: FORM | FORM", for a command's error message.
std::string UsageOf(const ScriptCommand& command);

}  // namespace engine

#define VS_SCRIPT_COMMAND(...) VS_AT_STARTUP(::engine::ScriptCommands::AddOrDie(::engine::ScriptCommand __VA_ARGS__))
