#pragma once

#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/core/component.h"

namespace engine {
class PointerEventData;
}

// The throttle grip. One finger at a time works it: a second finger is ignored.
class BikeThrottle : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    VS_CLASS(BikeThrottle)

public:
    engine::Event<> StartTwist;
    engine::Event<> Released;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Forgets the finger that holds the grip; raises nothing, so its lift does nothing.
    void ResetInput() { _currentEventData = nullptr; }
    bool IsHeld() const { return _currentEventData != nullptr; }

private:
    // The holding finger's record, compared by address only (the event system keeps one
    // record per finger for its whole life).
    const engine::PointerEventData* _currentEventData = nullptr;
};
