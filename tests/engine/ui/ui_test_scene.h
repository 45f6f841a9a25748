/*
 * Builds small interface scenes for the tests and records the pointer events their objects get.
 * The builders stack on each other: a button is an image with a Button added, and an image is a
 * plain rectangle with an Image added. Objects are created in the Engine passed in, and the
 * builders hand back raw pointers to them. The recorders write to a log that the test supplies, so
 * several objects can share one list and show the order of events between them.
 */
#pragma once

// Small builders and a handler recorder shared by the interface tests.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"

namespace engine::ui_test {

// A canvas without a raycaster is still drawn but takes no hits, which lets a test tell the two
// apart.
inline GameObject* MakeCanvas(Engine& e, const std::string& name, int order = 0, bool raycaster = true) {
    GameObject* o = e.CreateGameObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->SetSortingOrder(order);
    if (raycaster) o->AddComponent<GraphicRaycaster>();
    return o;
}

// A point-anchored rectangle at the parent's centre, moved by `at`.
inline GameObject* MakeRect(Engine& e, GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    // The anchors are left as CreateUiObject sets them. With both at one point, the size delta
    // below is the rectangle's actual size.
    GameObject* o = CreateUiObject(e, name, parent);
    RectTransform* r = o->GetComponent<RectTransform>();
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return o;
}

inline GameObject* MakeImage(Engine& e, GameObject* parent, const std::string& name, Vector2 at = {},
                             Vector2 size = {200.f, 100.f}) {
    GameObject* o = MakeRect(e, parent, name, at, size);
    o->AddComponent<Image>();
    return o;
}

inline Button* MakeButton(Engine& e, GameObject* parent, const std::string& name, Vector2 at = {},
                          Vector2 size = {200.f, 100.f}) {
    // Returns the component, not the object, unlike the other builders; the object is reached
    // through gameObject().
    return MakeImage(e, parent, name, at, size)->AddComponent<Button>();
}

// Screen point of a canvas point given relative to the screen centre (the default screen
// and canvas are 1080 x 1920 at scale 1).
inline Vector2 Centre(Vector2 offset = {}) { return Vector2{540.f, 960.f} + offset; }

// Counts clicks of a button.
struct ClickCounter {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

// Writes "<object>.<Event>#<pointer>" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    VS_CLASS(Recorder)

public:
    // Not owned: the test's vector has to outlive the events. While it is null, no text is
    // written.
    std::vector<std::string>* log = nullptr;
    // Addresses of the event data, not copies. They can show whether two events shared one object,
    // but this list does not keep the data alive.
    std::vector<const PointerEventData*> records;

    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }

private:
    void Note(const char* what, PointerEventData& e) {
        records.push_back(&e);
        // A press by the first finger on an object named Pad gives "Pad.Down#0".
        if (log) log->push_back(gameObject().Name() + "." + what + "#" + std::to_string(e.pointerId()));
    }
};

// Press, release and click only (nothing draggable).
class TapRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    // Having no drag handlers matters in the scroll tests, where a drag that starts on the
    // recorded row is meant for the list around it.
    VS_CLASS(TapRecorder)

public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }

private:
    void Note(const char* what, PointerEventData& e) {
        if (log) log->push_back(gameObject().Name() + "." + what + "#" + std::to_string(e.pointerId()));
    }
};

}  // namespace engine::ui_test
