#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

class GameSession;

// Runs a script of one command a line against a running game. A bad line stops the run with
// a message naming the line.
class ScriptRunner {
public:
    enum class Outcome { Finished, Quit, Failed };

    explicit ScriptRunner(GameSession& session) : session_(session) {}

    Outcome Run(std::istream& in, std::string& error);
    // Runs one line; false with `error` set when it cannot be done.
    bool RunLine(const std::string& line, bool& quit, std::string& error);

private:
    GameSession& session_;
};
