#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/random.h"

class ScriptRunner;
class MonkeyWatch;

// The monkey: random player input from a seed over whatever the shown screens offer to
// touch (taps, held presses, drags, several fingers), mixed with pauses, restarts, network
// changes, ad fills and closes, consent, permission and review answers. Every line it plays
// is an ordinary script line, so its trail file replays as a script. After every frame it
// checks what must always hold (see MonkeyWatch in monkey.cpp); the first broken rule stops
// it with the seed, the game time and the last lines played.
class Monkey {
public:
    Monkey(ScriptRunner& runner, std::uint64_t seed);
    ~Monkey();

    // Writes every line played (and the saved records seen) to this file as it goes.
    bool OpenTrail(const std::string& path, std::string& error);
    // Plays for `seconds` of game time; false with `error` set when a rule broke.
    bool Play(double seconds, std::string& error);
    // Plays the lines of a trail with the same checks.
    bool Replay(std::istream& trail, std::string& error);
    // One line of the results: game time, lines, restarts, screens reached.
    std::string Summary() const;

    // Checks the saved record on disk against a trail (or several, concatenated): it must be
    // the last record the trail saw reach the disk, or one asked for after it; never an older
    // one, never unreadable, never missing once one was saved.
    static bool CheckDiskAgainstTrail(std::istream& trail, std::string& error);

private:
    void Begin();
    std::string NextLine();
    std::string PickTarget(bool forHold);
    bool IsButton(const std::string& path);
    std::string Hold(const std::string& target, int finger);
    bool RunLine(const std::string& line, std::string& error);
    std::string Failure(const std::string& problem) const;
    void Note(const std::string& comment);

    ScriptRunner& runner_;
    std::uint64_t seed_;
    engine::Random random_;
    std::unique_ptr<MonkeyWatch> watch_;
    std::ofstream trail_;
    std::deque<std::string> queued_;  // lines that must follow (a resume after a pause)
    std::deque<std::string> recent_;  // the last lines played, for a failure's message
    std::map<std::string, int> touched_;  // how often each control was picked
    std::set<std::string> leaves_;        // controls whose tap hid their screen
    std::set<int> heldFingers_;
    std::vector<std::string> heldPaths_;  // by finger
    std::uint64_t lines_ = 0;
    std::uint64_t restarts_ = 0;
    bool begun_ = false;
};
