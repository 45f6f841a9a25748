// The monkey: random play with checks, its replay, and the saved record checked after a kill.
#include <fstream>
#include <iostream>

#include "commands/numbers.h"
#include "engine/scripting/script_commands.h"
#include "monkey.h"
#include "script_runner.h"

namespace {

using Words = std::vector<std::string>;

// More than a day of game time is a mistake, as it is for wait.
constexpr float kMaxMonkeySeconds = 86400.f;

// The seed a trail was played from, on its first line ("# monkey SEED"); 0 without one.
std::uint64_t TrailSeed(std::istream& trail) {
    // Takes the first line, tests it for the head and rewinds, so the caller can read the trail
    // from its start. A first line "# monkey 42" gives 42.
    std::string first;
    std::getline(trail, first);
    std::uint64_t seed = 0;
    constexpr std::string_view kHead = "# monkey ";
    if (first.rfind(kHead, 0) == 0) ToUint64(first.substr(kHead.size()), seed);
    // Reading an empty file sets the fail bit, and seekg does nothing on a failed stream, so the
    // state is cleared first.
    trail.clear();
    trail.seekg(0);
    return seed;
}

bool MonkeyCommand(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() < 3) return false;
    // The monkey plays through a ScriptRunner and not through the general context, so any other
    // kind of context is turned away, for check as well.
    auto* runner = dynamic_cast<ScriptRunner*>(&context);
    if (!runner) {
        error = "the monkey needs a game session";
        return false;
    }
    // Tested before the seed is parsed, since these words stand where the seed would be. A fourth
    // word is allowed for replay only: it names the new trail to write.
    if (w[1] == "check" || w[1] == "replay") {
        if (w.size() != 3 && !(w[1] == "replay" && w.size() == 4)) return false;
        std::ifstream trail(w[2]);
        if (!trail) {
            error = "cannot read the trail " + w[2];
            return false;
        }
        // Compares the saved record with the trail and plays nothing, so no Monkey is built.
        if (w[1] == "check") return Monkey::CheckDiskAgainstTrail(trail, error);
        // Built with the trail's own seed. TrailSeed has rewound the stream, so Replay below gets
        // the first line as well.
        Monkey monkey(*runner, TrailSeed(trail));
        if (w.size() == 4 && !monkey.OpenTrail(w[3], error)) return false;
        if (!monkey.Replay(trail, error)) return false;
        std::cout << monkey.Summary() << std::endl;
        return true;
    }
    std::uint64_t seed = 0;
    float seconds = 0.f;
    if (w.size() > 4) return false;
    // Unsigned parsing, so a seed with a minus sign is refused and not wrapped around.
    if (!ToUint64(w[1], seed)) {
        error = "the monkey's seed is a whole number";
        return false;
    }
    if (!ToFloat(w[2], seconds) || seconds < 0.f || seconds > kMaxMonkeySeconds) {
        error = "the monkey plays 0 to 86400 seconds";
        return false;
    }
    Monkey monkey(*runner, seed);
    // The trail is opened before play starts, so that it can hold the run from its first line; if
    // it cannot be opened, nothing is played.
    if (w.size() == 4 && !monkey.OpenTrail(w[3], error)) return false;
    // A broken rule comes back through error, and the summary is printed only for a run that got
    // to its end.
    if (!monkey.Play(seconds, error)) return false;
    std::cout << monkey.Summary() << std::endl;
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"monkey",
                   {"monkey SEED SECONDS [TRAIL]", "monkey replay TRAIL [TRAIL]", "monkey check TRAIL"},
                   "plays random input from SEED for SECONDS of game time (at most 86400), checking after every frame "
                   "the saved record, money, fuel, the ad gate and what plays or vibrates after its screen is gone; "
                   "stops the run at the first broken rule with the seed and the last lines; TRAIL keeps every line "
                   "played and every saved record; replay plays a trail (or any script) with the same checks; check "
                   "fails unless the record on disk is the last one a trail saw saved or one asked for after it",
                   false,
                   &MonkeyCommand});
