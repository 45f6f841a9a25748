/*
 * Turns touches on the grip into StartTwist and Released events, remembering which finger holds
 * it.
 */
#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"

void BikeThrottle::OnPointerDown(engine::PointerEventData& eventData) {
    if (_currentEventData) return;
    _currentEventData = &eventData;
    StartTwist.Raise();
}

void BikeThrottle::OnPointerUp(engine::PointerEventData& eventData) {
    if (&eventData != _currentEventData) return;
    // Cleared before the event, so listeners already find the grip free.
    _currentEventData = nullptr;
    Released.Raise();
}
