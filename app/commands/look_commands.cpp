// Commands that show what the game shows.
#include <iostream>

#include "dump.h"
#include "engine/scripting/script_commands.h"
#include "game_session.h"
#include "presenter_glue.h"
#include "script_runner.h"

namespace {

using Words = std::vector<std::string>;

bool Dump(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 1) return false;
    std::cout << DumpState(context.engine()) << std::endl;
    return true;
}

bool Screenshot(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() != 2) return false;
    GameSession* session = SessionOf(context, error);
    return session && presenter_glue::Screenshot(*session, w[1], error);
}

}  // namespace

VS_SCRIPT_COMMAND({"dump", {"dump"}, "prints one JSON line: the scene, the shown screens with their controls and labels, the money, then the modes' sections", false, &Dump});
VS_SCRIPT_COMMAND({"screenshot", {"screenshot FILE.png"}, "writes the current frame as a picture", false, &Screenshot});
