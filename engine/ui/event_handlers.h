#pragma once

namespace engine {

class PointerEventData;

// Pointer handlers a component can implement (any mix, by inheriting the small interfaces
// next to Component). The event system calls them on the main thread, within its frame step.
//
// A press goes to the nearest object, from the topmost graphic hit upwards through its
// parents, that has an active and enabled press handler; the drag goes to the nearest one
// with a drag handler. The object that took a press always gets the release, and a begun
// drag always gets its end, whatever happens meanwhile (its canvas hidden, the application
// paused), unless the object is destroyed.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release on the same object with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// At the press, on the object that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The mouse wheel over the object (see PointerEventData::scrollDelta); it goes to the nearest
// object with this handler, from the topmost graphic under the pointer upwards.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
