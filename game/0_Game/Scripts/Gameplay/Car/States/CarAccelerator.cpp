/*
 * Turns pointer events into one step and one release per press. With fingers 0 and 1 down, lifting
 * 0 raises nothing; lifting 1 then raises OnRelease.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerator.h"

#include <algorithm>

#include "engine/ui/pointer_event_data.h"

void CarAccelerator::OnPointerDown(engine::PointerEventData& eventData) {
    const int id = eventData.pointerId();
    if (std::find(_currentPointer.begin(), _currentPointer.end(), id) != _currentPointer.end()) return;
    // Stored before the event, so IsPressed() is already true for OnStep's listeners.
    _currentPointer.push_back(id);
    if (_currentPointer.size() == 1) OnStep.Raise();
}

void CarAccelerator::OnPointerUp(engine::PointerEventData& eventData) {
    auto it = std::find(_currentPointer.begin(), _currentPointer.end(), eventData.pointerId());
    // A pointer that never went down here must not cause a release.
    if (it == _currentPointer.end()) return;
    _currentPointer.erase(it);
    if (_currentPointer.empty()) OnRelease.Raise();
}
