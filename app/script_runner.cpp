/*
 * Turns script text into calls on a game session. Run reads the stream line by line, and RunLine
 * splits each line into words, finds the command named by the first word and runs it with this
 * runner as its context. Commands reach the session through that context or through SessionOf.
 * Failure text travels up in `error`, and Run puts the line number in front.
 */
#include "script_runner.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/platform/log.h"
#include "game_session.h"

std::vector<std::string> ScriptRunner::Words(const std::string& line) {
    std::vector<std::string> words;
    // Without a `#`, find gives npos and substr keeps the whole line; `a b # c` gives `a` and `b`.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

engine::Engine& ScriptRunner::engine() { return session_.engine(); }
engine::UiTestDriver& ScriptRunner::input() { return session_.input(); }
void ScriptRunner::Step(int frames) { session_.Step(frames); }
float ScriptRunner::FrameTime() const { return session_.FrameTime(); }

GameSession* SessionOf(engine::ScriptContext& context, std::string& error) {
    auto* runner = dynamic_cast<ScriptRunner*>(&context);
    if (!runner) error = "this command needs a game session";
    return runner ? &runner->session() : nullptr;
}

bool ScriptRunner::RunLine(const std::string& raw, std::string& error) {
    const std::vector<std::string> w = Words(raw);
    if (w.empty()) return true;
    const engine::ScriptCommand* command = engine::ScriptCommands::Find(w[0]);
    if (!command) {
        error = "unknown command '" + w[0] + "'";
        return false;
    }
    // Reached before every non-setup command, not just the first, so Begin has to bear repeated
    // calls.
    if (!command->setup) session_.Begin();
    // Cleared first, so an empty `error` after a failure means the command gave no reason and its
    // usage is shown instead.
    error.clear();
    if (command->run(*this, w, error)) return true;
    if (error.empty()) error = engine::UsageOf(*command);
    return false;
}

ScriptRunner::Outcome ScriptRunner::Run(std::istream& in, std::string& error) {
    std::string line;
    int number = 1;
    for (; std::getline(in, line); ++number) {
        std::string problem;
        if (!RunLine(line, problem)) {
            // Script words are quoted in messages: their control bytes show escaped.
            error = "line " + std::to_string(number) + ": " + engine::EscapeControlBytes(problem);
            return Outcome::Failed;
        }
        if (session_.engine().QuitRequested()) return Outcome::Quit;
    }
    // Standard input reads through stdio, whose errors the stream sees only as an end.
    if (in.bad() || (&in == &std::cin && std::ferror(stdin))) {
        error = "line " + std::to_string(number) + ": the script could not be read";
        return Outcome::Failed;
    }
    return Outcome::Finished;
}
