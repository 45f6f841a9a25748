#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/scripting/script_commands.h"

class GameSession;

// Runs a script of one command a line against a game session. A bad line stops the run with
// a message naming the line. Commands come from the script-command registry; those marked
// as setup that come before the first other command apply before the game's first frame.
class ScriptRunner final : public engine::ScriptContext {
public:
    enum class Outcome { Finished, Quit, Failed };

    explicit ScriptRunner(GameSession& session) : session_(session) {}

    Outcome Run(std::istream& in, std::string& error);
    // Runs one line; false with `error` set when it cannot be done.
    bool RunLine(const std::string& line, std::string& error);
    // The words of a line as it is run: up to a `#`, split at white space.
    static std::vector<std::string> Words(const std::string& line);

    GameSession& session() { return session_; }
    engine::Engine& engine() override;
    engine::UiTestDriver& input() override;
    void Step(int frames) override;
    float FrameTime() const override;

private:
    GameSession& session_;
};

// The session behind a context; null (with `error` set) for a context that is not a
// scripted run's.
GameSession* SessionOf(engine::ScriptContext& context, std::string& error);
