#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class EventSystem;

// Drives the interface like a finger would, for tests and scripted runs: it queues raw
// pointer events and steps frames so the event system handles them.
//
// Objects are named by a path from a root ("Canvas/Panel/Button"), by a path below any
// object ("Panel/Button"), or by a plain name (the first such object, depth-first over the
// roots). Gestures on objects happen at the centre of their rectangle. The by-object
// calls return false (and do nothing) when the object is missing or has no rectangle.
// Every step advances one frame of `frameTime` seconds.
class UiTestDriver {
public:
    explicit UiTestDriver(Engine& engine, float frameTime = 1.f / 60.f);

    bool Tap(std::string_view object, int finger = 0);
    bool Press(std::string_view object, int finger = 0);
    // Lifts the finger where it is.
    void Release(int finger = 0);
    // Lifts the finger over an object.
    bool ReleaseOver(std::string_view object, int finger = 0);
    // Press at the object's centre, move by `screenDelta` pixels in `steps` frames, release.
    bool Drag(std::string_view object, Vector2 screenDelta, int steps = 5, int finger = 0);

    void TapAt(Vector2 screen, int finger = 0);
    void PressAt(Vector2 screen, int finger = 0);
    void MoveTo(Vector2 screen, int finger = 0);
    void ReleaseAt(Vector2 screen, int finger = 0);
    void Cancel(int finger = 0);
    // Press at `from`, move to `to` in `steps` even frames, release there.
    void DragAt(Vector2 from, Vector2 to, int steps = 5, int finger = 0);
    // Moves a pressed finger to `to` in `steps` even frames.
    void MoveAlong(Vector2 to, int steps, int finger = 0);

    void Step(int frames = 1);

    GameObject* Find(std::string_view object) const;
    // The path Find takes for an object: its root's name and every name down to it.
    static std::string PathOf(const GameObject& object);
    // The centre of the object's rectangle on screen.
    std::optional<Vector2> ScreenCenterOf(std::string_view object) const;
    // The point `offset` from that centre, the offset in the units of the object's canvas
    // (reference pixels, y up).
    std::optional<Vector2> ScreenPointNear(std::string_view object, Vector2 offset) const;
    // The object a tap at this point would land on (the topmost graphic), or null.
    GameObject* HitAt(Vector2 screen) const;
    // Whether a tap at the object's centre lands on it or on one of its children.
    bool IsTappable(std::string_view object) const;

    Vector2 FingerPosition(int finger = 0) const;
    // Whether the finger is pressed on the screen now.
    bool IsDown(int finger = 0) const;

private:
    EventSystem& events() const;

    Engine& engine_;
    float frameTime_;
};

}  // namespace engine
