/*
 * Turns scripted gestures into queued pointer events and runs engine frames so that they get
 * handled. Calls that name an object resolve it to a screen centre first, then hand over to the
 * screen-point gestures, which queue an event and step a frame. Finger position and pressed state
 * are read back from the event system, so no finger state is kept here. Objects are searched for
 * anew on each call, and an empty centre stops a gesture before anything is queued.
 */
#include "engine/ui/ui_test_driver.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Tests the node before its children, so an outer object wins over a deeper one of the same name
// in its branch. Inactive objects are found too.
GameObject* FindByName(GameObject& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (GameObject* child : node.Children())
        if (child->Exists())
            if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

// Tries the path relative to this node, then relative to each descendant, depth-first.
GameObject* FindBelow(GameObject& node, std::string_view path) {
    if (GameObject* found = node.Find(path)) return found;
    for (GameObject* child : node.Children())
        if (child->Exists())
            if (GameObject* found = FindBelow(*child, path)) return found;
    return nullptr;
}

}  // namespace

// A zero, negative or NaN frame time falls back to 1/60 second.
UiTestDriver::UiTestDriver(Engine& engine, float frameTime)
    : engine_(engine), frameTime_(frameTime > 0.f ? frameTime : 1.f / 60.f) {
    engine_.Service<EventSystem>();
}

EventSystem& UiTestDriver::events() const { return engine_.Service<EventSystem>(); }

void UiTestDriver::Step(int frames) { engine_.RunFrames(std::max(frames, 0), frameTime_); }

// Siblings that share a name get the same path, so Find may return a different object for it.
std::string UiTestDriver::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

GameObject* UiTestDriver::Find(std::string_view object) const {
    if (object.empty()) return nullptr;
    const bool isPath = object.find('/') != std::string_view::npos;
    // A full path from a root wins; the search below every root runs only when that fails.
    if (isPath)
        if (GameObject* o = engine_.FindByPath(object)) return o;
    for (GameObject* root : engine_.RootObjects())
        if (GameObject* o = isPath ? FindBelow(*root, object) : FindByName(*root, object)) return o;
    return nullptr;
}

std::optional<Vector2> UiTestDriver::ScreenCenterOf(std::string_view object) const {
    GameObject* o = Find(object);
    if (!o) return std::nullopt;
    const RectTransform* rect = o->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    // The rectangle is relative to the pivot, so its centre is (0, 0) only for a centred pivot.
    const Vector3 c = rect->TransformPoint({rect->rect().Center().x, rect->rect().Center().y, 0.f});
    return Vector2{c.x, c.y};
}

std::optional<Vector2> UiTestDriver::ScreenPointNear(std::string_view object, Vector2 offset) const {
    const auto centre = ScreenCenterOf(object);
    if (!centre) return std::nullopt;
    float scale = 1.f;
    // The nearest canvas counts, the object's own included; without one the scale stays 1. At
    // scale 2 an offset of (10, 0) lands 20 pixels to the right.
    for (const GameObject* o = Find(object); o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>()) {
            scale = canvas->scaleFactor();
            break;
        }
    return *centre + offset * scale;
}

GameObject* UiTestDriver::HitAt(Vector2 screen) const { return events().Raycast(screen).gameObject; }

bool UiTestDriver::IsTappable(std::string_view object) const {
    GameObject* target = Find(object);
    const auto centre = ScreenCenterOf(object);
    if (!target || !centre) return false;
    // The hit may be a graphic deeper down, such as a label on a button, so its parents are
    // compared too.
    for (GameObject* o = HitAt(*centre); o; o = o->Parent())
        if (o == target) return true;
    return false;
}

// An unknown finger reads as (0, 0), which is then where Release lifts it and MoveAlong starts.
Vector2 UiTestDriver::FingerPosition(int finger) const {
    const PointerEventData* p = events().FindPointer(finger);
    return p ? p->position() : Vector2::Zero();
}

bool UiTestDriver::IsDown(int finger) const {
    const PointerEventData* p = events().FindPointer(finger);
    return p && p->pressed();
}

bool UiTestDriver::Tap(std::string_view object, int finger) {
    const auto centre = ScreenCenterOf(object);
    if (!centre) return false;
    TapAt(*centre, finger);
    return true;
}

bool UiTestDriver::Press(std::string_view object, int finger) {
    const auto centre = ScreenCenterOf(object);
    if (!centre) return false;
    PressAt(*centre, finger);
    return true;
}

void UiTestDriver::Release(int finger) { ReleaseAt(FingerPosition(finger), finger); }

bool UiTestDriver::ReleaseOver(std::string_view object, int finger) {
    const auto centre = ScreenCenterOf(object);
    if (!centre) return false;
    ReleaseAt(*centre, finger);
    return true;
}

bool UiTestDriver::Drag(std::string_view object, Vector2 screenDelta, int steps, int finger) {
    const auto centre = ScreenCenterOf(object);
    if (!centre) return false;
    DragAt(*centre, *centre + screenDelta, steps, finger);
    return true;
}

// Press and release are stepped separately, so they fall in different frames.
void UiTestDriver::TapAt(Vector2 screen, int finger) {
    PressAt(screen, finger);
    ReleaseAt(screen, finger);
}

void UiTestDriver::PressAt(Vector2 screen, int finger) {
    events().QueuePointerDown(finger, screen);
    Step();
}

void UiTestDriver::MoveTo(Vector2 screen, int finger) {
    events().QueuePointerMove(finger, screen);
    Step();
}

void UiTestDriver::ReleaseAt(Vector2 screen, int finger) {
    events().QueuePointerUp(finger, screen);
    Step();
}

void UiTestDriver::Cancel(int finger) {
    events().QueuePointerCancel(finger);
    Step();
}

// The start is read once, because each MoveTo changes the finger's position. From x = 0 to 100 in
// 5 steps the finger visits 20, 40, 60, 80 and 100; a step count below 1 counts as 1.
void UiTestDriver::MoveAlong(Vector2 to, int steps, int finger) {
    const Vector2 from = FingerPosition(finger);
    const int n = std::max(steps, 1);
    for (int i = 1; i <= n; ++i) MoveTo(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(n)), finger);
}

// Takes steps + 2 frames for a positive step count: one to press, the moves, one to release.
void UiTestDriver::DragAt(Vector2 from, Vector2 to, int steps, int finger) {
    PressAt(from, finger);
    MoveAlong(to, steps, finger);
    ReleaseAt(to, finger);
}

}  // namespace engine
