// Commands that touch the screen like a finger.
#include "commands/numbers.h"
#include "dump.h"
#include "engine/device/permissions.h"
#include "engine/scripting/script_commands.h"
#include "engine/services/consent/consent_service.h"
#include "engine/ui/ui_test_driver.h"
#include "game_session.h"

namespace {

using Words = std::vector<std::string>;

// The optional finger at `index`: 0 to 9, 0 when absent.
bool Finger(const Words& w, std::size_t index, int& out, std::string& error) {
    // Set before the early return, so a caller whose word list ends before `index` gets finger 0
    // and not a stale value.
    out = 0;
    if (w.size() <= index) return true;
    // The parse comes first, so the range test sees a number read from the word. The message below
    // spells out 0 to 9 and has to follow kFingers if that changes.
    if (ToInt(w[index], out) && out >= 0 && out < GameSession::kFingers) return true;
    error = "a finger is a number from 0 to 9";
    return false;
}

// The consent form and the phone's permission dialog cover the game: a finger cannot reach
// what lies beneath.
bool Uncovered(std::string& error) {
    if (engine::ConsentService::Current().IsFormOnScreen()) {
        error = "the consent form covers the screen (answer it with consent accept|decline|dismiss)";
        return false;
    }
    // No pending request means no dialog. The consent form is tested first, so when both are up
    // the script is told about the form.
    if (engine::Permissions::Instance().PendingRequests().empty()) return true;
    error = "the camera permission dialog covers the screen (answer it with permission camera grant|deny)";
    return false;
}

// The cover check comes before the path check, so a script blocked by a dialog hears about the
// dialog and not about a path that may be perfectly good.
bool Tappable(engine::UiTestDriver& input, const std::string& path, std::string& error) {
    if (!Uncovered(error)) return false;
    if (input.IsTappable(path)) return true;
    error = "nothing that can be pressed at " + path;
    return false;
}

// tap, press and release at the centre of an object.
bool AtCentre(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0;
    // Three commands share this handler and w[0] tells them apart. The size check must stay ahead
    // of the reads of w[1].
    if (w.size() < 2 || w.size() > 3) return false;
    if (!Finger(w, 2, f, error)) return false;
    engine::UiTestDriver& input = context.input();
    if (!Tappable(input, w[1], error)) return false;
    // Whatever is neither tap nor press is a release, so a new command registered on this handler
    // would lift the finger unless it gets its own branch here. A release has also passed Tappable
    // by now, which makes it stricter than lift.
    const bool ok = w[0] == "tap" ? input.Tap(w[1], f) : w[0] == "press" ? input.Press(w[1], f) : input.ReleaseOver(w[1], f);
    if (!ok) error = "could not " + w[0] + " " + w[1];
    return ok;
}

// Runs the whole gesture in one command, from press to lift, so no finger is left down for a later
// move or lift. The offsets are screen pixels, unlike the reference pixels that touch and move
// take.
bool Drag(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0;
    float dx = 0.f, dy = 0.f;
    if (w.size() < 4 || w.size() > 5) return false;
    if (!Finger(w, 4, f, error)) return false;
    if (!ToFloat(w[2], dx) || !ToFloat(w[3], dy)) {
        error = "drag takes pixel offsets";
        return false;
    }
    if (!Uncovered(error)) return false;
    if (!context.input().Drag(w[1], {dx, dy}, 5, f)) {
        error = "nothing to drag at " + w[1];
        return false;
    }
    return true;
}

// The point OX OY (words at `at`, `at`+1) from the centre of the object at words[1].
bool PointNear(engine::UiTestDriver& input, const Words& w, std::size_t at, engine::Vector2& point, std::string& error) {
    // Reads w[at] and w[at + 1] unchecked: the callers make sure of at least four words before
    // passing 2. `point` is written only on success.
    engine::Vector2 offset;
    if (!ToFloat(w[at], offset.x) || !ToFloat(w[at + 1], offset.y)) {
        error = "offsets are reference pixels from the object's centre";
        return false;
    }
    const auto found = input.ScreenPointNear(w[1], offset);
    if (!found) {
        error = "nothing with a place on screen at " + w[1];
        return false;
    }
    point = *found;
    return true;
}

bool Touch(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0;
    engine::Vector2 point;
    engine::UiTestDriver& input = context.input();
    if (w.size() < 4 || w.size() > 5) return false;
    // The order matters for the first two: the word count above covers the reads in PointNear, and
    // the point it finds is what the hit test below uses.
    if (!Finger(w, 4, f, error) || !PointNear(input, w, 2, point, error) || !Uncovered(error)) return false;
    // A finger that is held has to be lifted before it can touch again; this keeps one press per
    // finger.
    if (input.IsDown(f)) {
        error = "finger " + std::to_string(f) + " is already down";
        return false;
    }
    const engine::GameObject* target = input.Find(w[1]);
    const engine::GameObject* hit = input.HitAt(point);
    // The hit object is the target itself or something inside it. A press on the label of a button
    // hits the label, and the walk up its parents reaches the button, so it counts. With no hit
    // the loop does not run and the message says so.
    for (const engine::GameObject* o = hit; o; o = o->Parent())
        if (o == target) {
            // Presses the very point that was hit-tested, so the check and the press cannot
            // disagree about the place.
            input.PressAt(point, f);
            return true;
        }
    error = "that point of " + w[1] + " is covered by " + (hit ? PathOf(*hit) : std::string("nothing that takes touches"));
    return false;
}

bool Move(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0, steps = 1;
    engine::Vector2 point;
    engine::UiTestDriver& input = context.input();
    if (w.size() < 4 || w.size() > 6) return false;
    // The finger is the sixth word, after the steps, so naming a finger requires naming the steps
    // too: "move A 10 0 5 2" moves finger 2 in 5 frames, while "move A 10 0 2" moves finger 0 in 2
    // frames. There is no cover check here, so a held finger can go on moving under a dialog.
    if (!Finger(w, 5, f, error) || !PointNear(input, w, 2, point, error)) return false;
    if (w.size() > 4 && (!ToInt(w[4], steps) || steps < 1 || steps > 10000)) {
        error = "steps are frames, from 1 to 10000";
        return false;
    }
    // Moving needs an earlier press or touch with the same finger number.
    if (!input.IsDown(f)) {
        error = "finger " + std::to_string(f) + " is not down";
        return false;
    }
    input.MoveAlong(point, steps, f);
    return true;
}

// Takes no path and asks neither Uncovered nor IsTappable, so a script can end a hold even after a
// dialog or another screen has come up over the object.
bool Lift(engine::ScriptContext& context, const Words& w, std::string& error) {
    int f = 0;
    if (w.size() > 2 || !Finger(w, 1, f, error)) return false;
    if (!context.input().IsDown(f)) {
        error = "finger " + std::to_string(f) + " is not down";
        return false;
    }
    context.input().Release(f);
    return true;
}

}  // namespace

VS_SCRIPT_COMMAND({"tap", {"tap PATH [FINGER]"}, "presses and lifts a finger at the centre of the object at that path (`Screen/Child/...`)", false, &AtCentre});
VS_SCRIPT_COMMAND({"press", {"press PATH [FINGER]"}, "puts a finger down at the centre of the object", false, &AtCentre});
VS_SCRIPT_COMMAND({"release", {"release PATH [FINGER]"}, "lifts the finger over the centre of the object", false, &AtCentre});
VS_SCRIPT_COMMAND({"drag", {"drag PATH DX DY [FINGER]"}, "presses at the object's centre, moves by DX DY screen pixels in 5 frames and lifts", false, &Drag});
VS_SCRIPT_COMMAND({"touch", {"touch PATH OX OY [FINGER]"}, "puts a finger down OX OY reference pixels (y up) from the object's centre; the point must land on the object", false, &Touch});
VS_SCRIPT_COMMAND({"move", {"move PATH OX OY [STEPS] [FINGER]"}, "moves a held finger to OX OY from that object's centre in STEPS frames (default 1)", false, &Move});
VS_SCRIPT_COMMAND({"lift", {"lift [FINGER]"}, "lifts a finger where it is, whatever now covers it", false, &Lift});
