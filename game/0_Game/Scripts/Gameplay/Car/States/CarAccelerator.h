#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"

// The accelerator pedal. It counts the fingers on it: the first one down raises OnStep, the
// last one up raises OnRelease; more fingers in between change nothing.
class CarAccelerator : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    VS_CLASS(CarAccelerator)

public:
    engine::Event<> OnStep;
    engine::Event<> OnRelease;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool IsPressed() const { return !_currentPointer.empty(); }
    int FingerCount() const { return static_cast<int>(_currentPointer.size()); }

private:
    // The pointer ids now pressing the pedal.
    std::vector<int> _currentPointer;
};
