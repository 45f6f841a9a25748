// Commands that run the game's frames and its life cycle.
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "commands/numbers.h"
#include "dump.h"
#include "engine/core/engine.h"
#include "engine/services/consent/consent_service.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/scripting/script_commands.h"
#include "game_session.h"
#include "script_runner.h"

namespace {

using Words = std::vector<std::string>;

// A script that asks for more is a mistake, not a soak test: a day of game time at the
// default frame time is already five million frames.
constexpr float kMaxWaitSeconds = 86400.f;
// The limit is repeated as digits in the error text of Frames and in the help of the frames
// command; change all three together.
constexpr int kMaxFrames = 5'000'000;

// ToFloat already refuses infinity and NaN, so the two comparisons are enough to bound the time.
// Zero seconds is accepted.
bool Wait(engine::ScriptContext& context, const Words& w, std::string& error) {
    float seconds = 0.f;
    if (w.size() != 2) return false;
    if (!ToFloat(w[1], seconds) || seconds < 0.f || seconds > kMaxWaitSeconds) {
        error = "wait takes 0 to 86400 seconds";
        return false;
    }
    // Running for a time belongs to the game session, so a context without one fails here; Frames
    // steps the context itself and does not ask for a session.
    GameSession* session = SessionOf(context, error);
    if (session) session->RunFor(seconds);
    return session != nullptr;
}

bool Frames(engine::ScriptContext& context, const Words& w, std::string& error) {
    int frames = 0;
    if (w.size() != 2) return false;
    if (!ToInt(w[1], frames) || frames < 0 || frames > kMaxFrames) {
        error = "frames takes a whole number from 0 to 5000000";
        return false;
    }
    context.Step(frames);
    return true;
}

constexpr float kUntilDefaultSeconds = 30.f;
constexpr float kUntilMaxSeconds = 3600.f;

// Compares keys over the screens shown right now. A key that no shown screen has gives false, so
// `until hidden NAME` holds at once for a screen that never opened.
bool ScreenShown(engine::Engine& e, const std::string& key) {
    for (const GameScreen* screen : ShownScreens(e))
        if (screen->Key() == key) return true;
    return false;
}

// The condition words[1..] names, checked on the context's engine as it is at each check.
// `next` is set to the index after the condition.
std::function<bool()> Condition(engine::ScriptContext& context, const Words& w, std::size_t& next, std::string& error) {
    // The caller guarantees w[1]. A screen, hidden or scene word without a name falls through to
    // the message at the end, since the first branch asks for three words.
    const std::string& what = w[1];
    if ((what == "screen" || what == "hidden" || what == "scene") && w.size() >= 3) {
        next = 3;
        const std::string name = w[2];
        // The name is captured by value and the engine is fetched again inside the lambda, so a
        // check never uses an engine pointer kept from an earlier frame. The context is held by
        // reference and must outlive the function.
        if (what == "scene") return [&context, name] { return context.engine().scenes().ActiveScene().name == name; };
        const bool shown = what == "screen";
        // One lambda serves both words: for hidden, `shown` is false and the condition holds when
        // ScreenShown is false too. The ad and consent pairs below work the same way.
        return [&context, name, shown] { return ScreenShown(context.engine(), name) == shown; };
    }
    if (what == "ad" || what == "noad") {
        next = 2;
        const bool up = what == "ad";
        return [&context, up] { return engine::FullScreenAdStage::Of(context.engine()).IsShowing() == up; };
    }
    if (what == "consent" || what == "noconsent") {
        next = 2;
        const bool up = what == "consent";
        return [&context, up] { return engine::ConsentService::Of(context.engine()).IsFormOnScreen() == up; };
    }
    error = "until takes screen NAME, hidden NAME, scene NAME, ad, noad, consent or noconsent";
    // Null becomes an empty std::function, which Until tests before it does anything else.
    return nullptr;
}

bool Until(engine::ScriptContext& context, const Words& w, std::string& error) {
    std::size_t next = 0;
    if (w.size() < 2) return false;
    const std::function<bool()> holds = Condition(context, w, next, error);
    if (!holds) return false;
    float seconds = kUntilDefaultSeconds;
    // One optional word may follow the condition. For "until ad 10", next is 2 and the size is 3,
    // so w[2] is the time; a fourth word is refused.
    if (w.size() > next + 1) return false;
    if (w.size() == next + 1 && (!ToFloat(w[next], seconds) || seconds < 0.f || seconds > kUntilMaxSeconds)) {
        error = "until waits at most 0 to 3600 seconds";
        return false;
    }
    // Rounds up to whole frames, with a little slack for float error. A float frame time of 0.02
    // is stored slightly low, so 1 second divides to about 50.000001; without the slack that would
    // round up to 51 frames and not 50.
    const double frames = std::ceil(static_cast<double>(seconds) / context.FrameTime() - 1e-4);
    // Compared as doubles before the cast, because converting a double that does not fit into int
    // is undefined behaviour.
    const int limit = frames < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(frames)
                                                                                     : std::numeric_limits<int>::max();
    // Checks before it steps, so a condition that already holds costs no frame. A limit of N gives
    // N steps and N + 1 checks, the last one after the final step; 0 seconds is a single check.
    for (int frame = 0;; ++frame) {
        if (holds()) return true;
        if (frame >= limit) break;
        context.Step(1);
        // Once the game has asked to quit, waiting on is pointless, so the command ends as a
        // success although the condition was not met.
        if (context.engine().QuitRequested()) return true;
    }
    std::string condition;
    // Joins the words of the condition alone, without the time, which the message names
    // separately.
    for (std::size_t i = 1; i < next; ++i) condition += (i > 1 ? " " : "") + w[i];
    std::ostringstream text;
    text << "'" << condition << "' did not come within " << seconds << " s of game time";
    error = text.str();
    return false;
}

// Serves both commands: "pause" passes true and "resume", the other name registered for it, passes
// false.
bool PauseResume(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 1) return false;
    context.engine().SetApplicationPaused(w[0] == "pause");
    return true;
}

bool Restart(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() != 1) return false;
    // Restarting is the session's work, so the command fails on a context that has no session. The
    // pointer is tested before use and again for the result.
    GameSession* session = SessionOf(context, error);
    if (session) session->Restart();
    return session != nullptr;
}

bool Quit(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 1) return false;
    // Asks the engine to quit; Until looks for that request after each frame it steps.
    context.engine().Quit();
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"wait", {"wait SECONDS"}, "runs the game for that much game time (at most 86400 s)", false, &Wait});
VS_SCRIPT_COMMAND({"frames", {"frames N"}, "runs the game for that many frames (at most 5000000)", false, &Frames});
VS_SCRIPT_COMMAND({"until",
                   {"until screen|hidden NAME [SECONDS]", "until scene NAME [SECONDS]", "until ad|noad [SECONDS]",
                    "until consent|noconsent [SECONDS]"},
                   "runs frames until the screen is shown or hidden, the scene is active, a full-screen ad is up or none is, "
                   "the consent form is up or none is; "
                   "stops the run when SECONDS of game time (default 30) pass first",
                   false,
                   &Until});
VS_SCRIPT_COMMAND({"pause", {"pause"}, "the app goes to the background", false, &PauseResume});
VS_SCRIPT_COMMAND({"resume", {"resume"}, "the app comes back from the background", false, &PauseResume});
VS_SCRIPT_COMMAND({"restart", {"restart"}, "the app is killed and started again on the same data", false, &Restart});
VS_SCRIPT_COMMAND({"quit", {"quit"}, "ends the run", true, &Quit});
