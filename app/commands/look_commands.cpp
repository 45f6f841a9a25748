// Commands that show what the game shows.
#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "dump.h"
#include "engine/scripting/script_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "game_session.h"
#include "presenter_glue.h"
#include "script_runner.h"

namespace {

using Words = std::vector<std::string>;

// Writes to standard output and flushes with std::endl, so a program reading the output sees the
// line before the next command runs.
bool Dump(engine::ScriptContext& context, const Words& w, std::string&) {
    if (w.size() != 1) return false;
    std::cout << DumpState(context.engine()) << std::endl;
    return true;
}

using Json = nlohmann::ordered_json;

// Degrees in (-180, 180], so a small turn either way reads as a small number.
float SignedDegrees(float degrees) {
    // fmod keeps the sign of its argument and leaves a value between -360 and 360, so a single
    // correction is enough. 350 becomes -10 and -190 becomes 170; both 180 and -180 give 180,
    // which keeps one spelling for a half turn.
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// To a thousandth, so a line reads 0.961 rather than the float's 0.9610000252723694.
double Round(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

// Both numbers go through Round, so positions, sizes and scales in a line share the same
// precision.
Json Pair(float x, float y) { return Json::array({Round(x), Round(y)}); }

// Where the object is drawn, on the reference canvas (bottom-left origin, y up).
void WritePlace(const engine::GameObject& o, Json& out) {
    const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
    // Falls back to 1 without a canvas or with a scale factor that is not positive, so the
    // divisions below can neither hit zero nor flip a sign.
    const float scale = canvas && canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
    const engine::Transform& t = o.transform();
    if (const auto* rect = o.GetComponent<engine::RectTransform>()) {
        const auto c = rect->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the
        // pivot sits. With a scale factor of 2, a centre at x = 540 is written as 270.
        const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
        out["position"] = Pair(centre.x / scale, centre.y / scale);
        // Measured as lengths of the edges from corner 0 and not as differences in x and y, so a
        // rotated object still reports its own width and height.
        out["size"] = Pair((c[3] - c[0]).Magnitude() / scale, (c[1] - c[0]).Magnitude() / scale);
    } else {
        // Without a rectangle there is no size to give. The world position is written undivided
        // and with three numbers, where a rectangle has two.
        const engine::Vector3 p = t.Position();
        out["position"] = Json::array({Round(p.x), Round(p.y), Round(p.z)});
    }
    out["rotation"] = Round(SignedDegrees(t.EulerAngles().z));
    // The lossy scale includes the parents, and so the canvas's own factor; dividing it out leaves
    // 1 for an object that nothing else scales.
    const engine::Vector3 lossy = t.LossyScale();
    const float canvasScale = canvas ? scale : 1.f;
    out["scale"] = Pair(lossy.x / canvasScale, lossy.y / canvasScale);
}

// What a graphic on the object draws: its colour with the control's tint, its alpha with
// the groups above.
void WriteLook(const engine::GameObject& o, Json& out) {
    const engine::GroupState group = engine::EffectiveGroupState(o);
    // A missing or disabled graphic draws nothing, so colour and alpha are left out of the line
    // altogether and not written as zeros.
    if (const auto* g = o.GetComponent<engine::Graphic>(); g && g->enabled()) {
        const engine::Color& c = g->color();
        const engine::Color& t = g->tint();
        out["color"] = Json::array({Round(c.r * t.r), Round(c.g * t.g), Round(c.b * t.b)});
        // The three alphas multiply: 0.5 from the colour, 1 from the tint and 0.5 from the groups
        // give 0.25.
        out["alpha"] = Round(c.a * t.a * group.alpha);
    }
    if (const auto* image = o.GetComponent<engine::Image>()) {
        // An image without a sprite writes null, so a reader can tell it from an object that has
        // no image and therefore no sprite key.
        out["sprite"] = image->sprite() ? Json(image->sprite()->name) : Json();
        if (image->type() == engine::Image::Type::Filled) out["fill"] = Round(image->fillAmount());
    }
    if (const auto* text = o.GetComponent<engine::Text>()) out["text"] = text->text();
    // Needs both the component to be active and the control to accept input. The button is asked
    // first, so an object with a button and a dropdown reports the button.
    if (const auto* button = o.GetComponent<engine::Button>())
        out["interactable"] = button->IsActiveAndEnabled() && button->IsInteractable();
    else if (const auto* dropdown = o.GetComponent<engine::Dropdown>())
        out["interactable"] = dropdown->IsActiveAndEnabled() && dropdown->IsInteractable();
}

bool Inspect(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() != 2) return false;
    // An inactive object that is found still gets a full line; "active" tells whether it and its
    // parents are switched on.
    const engine::GameObject* o = context.input().Find(w[1]);
    if (!o) {
        error = "no object at " + w[1];
        return false;
    }
    Json out;
    out["path"] = PathOf(*o);
    out["active"] = o->activeInHierarchy();
    WritePlace(*o, out);
    WriteLook(*o, out);
    // An indent of -1 keeps the output on one line. The replace handler swaps invalid UTF-8 in a
    // name or text for the replacement character, where the default handler would throw.
    std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    return true;
}

bool Screenshot(engine::ScriptContext& context, const Words& w, std::string& error) {
    if (w.size() != 2) return false;
    // The picture is taken through the session, so a context without one fails before the file
    // name is used.
    GameSession* session = SessionOf(context, error);
    return session && presenter_glue::Screenshot(*session, w[1], error);
}

}  // namespace

VS_SCRIPT_COMMAND({"dump", {"dump"}, "prints one JSON line: the scene, the shown screens with their controls and labels, the money, then the modes' sections", false, &Dump});
VS_SCRIPT_COMMAND({"inspect", {"inspect PATH"}, "prints one JSON line about the object: active, position and size on the reference canvas, rotation, scale, colour and alpha as drawn, sprite, fill, text, interactable", false, &Inspect});
VS_SCRIPT_COMMAND({"screenshot", {"screenshot FILE.png"}, "writes the current frame as a picture", false, &Screenshot});
