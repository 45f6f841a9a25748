// Commands that touch the screen like a finger.
#include "commands/numbers.h"
#include "engine/scripting/script_commands.h"
#include "engine/ui/ui_test_driver.h"

namespace {

using Words = std::vector<std::string>;

// The optional finger at `index`: 0 to 9, 0 when absent.
bool Finger(const Words& w, std::size_t index, int& out, std::string& error) {
    out = 0;
    if (w.size() <= index) return true;
    if (ToInt(w[index], out) && out >= 0 && out < 10) return true;
    error = "a finger is a number from 0 to 9";
    return false;
}

bool Tappable(engine::UiTestDriver& input, const std::string& path, std::string& error) {
    if (input.IsTappable(path)) return true;
    error = "nothing that can be pressed at " + path;
    return false;
}

// tap, press and release at the centre of an object.
bool AtCentre(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0;
    if (w.size() < 2 || w.size() > 3) return false;
    if (!Finger(w, 2, f, error)) return false;
    engine::UiTestDriver& input = context.input();
    if (!Tappable(input, w[1], error)) return false;
    const bool ok = w[0] == "tap" ? input.Tap(w[1], f) : w[0] == "press" ? input.Press(w[1], f) : input.ReleaseOver(w[1], f);
    if (!ok) error = "could not " + w[0] + " " + w[1];
    return ok;
}

bool Drag(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0;
    float dx = 0.f, dy = 0.f;
    if (w.size() < 4 || w.size() > 5) return false;
    if (!Finger(w, 4, f, error)) return false;
    if (!ToFloat(w[2], dx) || !ToFloat(w[3], dy)) {
        error = "drag takes pixel offsets";
        return false;
    }
    if (!context.input().Drag(w[1], {dx, dy}, 5, f)) {
        error = "nothing to drag at " + w[1];
        return false;
    }
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"tap", {"tap PATH [FINGER]"}, "presses and lifts a finger at the centre of the object at that path (`Screen/Child/...`)", false, &AtCentre});
VS_SCRIPT_COMMAND({"press", {"press PATH [FINGER]"}, "puts a finger down at the centre of the object", false, &AtCentre});
VS_SCRIPT_COMMAND({"release", {"release PATH [FINGER]"}, "lifts the finger over the centre of the object", false, &AtCentre});
VS_SCRIPT_COMMAND({"drag", {"drag PATH DX DY [FINGER]"}, "presses at the object's centre, moves by DX DY screen pixels in 5 frames and lifts", false, &Drag});
