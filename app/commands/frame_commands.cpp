// Commands that run the game's frames and its life cycle.
#include "commands/numbers.h"
#include "engine/core/engine.h"
#include "engine/scripting/script_commands.h"
#include "game_session.h"
#include "script_runner.h"

namespace {

using Words = std::vector<std::string>;

bool Wait(engine::ScriptContext& context, const Words& w, std::string& error) {
    float seconds = 0.f;
    if (w.size() != 2) return false;
    if (!ToFloat(w[1], seconds) || seconds < 0.f) {
        error = "wait takes seconds";
        return false;
    }
    GameSession* session = SessionOf(context, error);
    if (session) session->RunFor(seconds);
    return session != nullptr;
}

bool Frames(engine::ScriptContext& context, const Words& w, std::string& error) {
    int frames = 0;
    if (w.size() != 2) return false;
    if (!ToInt(w[1], frames) || frames < 0) {
        error = "frames takes a whole number";
        return false;
    }
    context.Step(frames);
    return true;
}

bool PauseResume(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 1) return false;
    context.engine().SetApplicationPaused(w[0] == "pause");
    return true;
}

bool Restart(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() != 1) return false;
    GameSession* session = SessionOf(context, error);
    if (session) session->Restart();
    return session != nullptr;
}

bool Quit(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 1) return false;
    context.engine().Quit();
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"wait", {"wait SECONDS"}, "runs the game for that much game time", false, &Wait});
VS_SCRIPT_COMMAND({"frames", {"frames N"}, "runs the game for that many frames", false, &Frames});
VS_SCRIPT_COMMAND({"pause", {"pause"}, "the app goes to the background", false, &PauseResume});
VS_SCRIPT_COMMAND({"resume", {"resume"}, "the app comes back from the background", false, &PauseResume});
VS_SCRIPT_COMMAND({"restart", {"restart"}, "the app is killed and started again on the same data", false, &Restart});
VS_SCRIPT_COMMAND({"quit", {"quit"}, "ends the run", true, &Quit});
