/*
 * Turns the garage's turntable with one finger. OnBeginDrag records the owning pointer and clears
 * the turntable's IsRotate, OnDrag feeds it the movement, and OnEndDrag gives up the pointer and
 * sets IsRotate again.
 */
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CameraDragger.h"

#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

CarRotate* CameraDragger::Turntable() {
    CarRotate* turntable = CarGarageController::Instance().Garage();
    if (!turntable) engine::Log::Error("CameraDragger: the garage has no turntable");
    return turntable;
}

void CameraDragger::OnBeginDrag(engine::PointerEventData& eventData) {
    if (_currentPointerEventData) return;
    const engine::Vector2 p = eventData.position();
    _startDragPosition = {p.x, p.y, 0.f};
    _currentPointerEventData = eventData.pointerId();
    _isDragging = true;
    if (CarRotate* turntable = Turntable()) turntable->IsRotate = false;
    DragStarted.Raise();
}

void CameraDragger::OnDrag(engine::PointerEventData& eventData) {
    if (!_isDragging || !Owns(eventData)) return;
    const engine::Vector2 p = eventData.position();
    // Moving 10 pixels right in a frame of 0.02 seconds at speed 4 passes 0.02 * (4 * 10) = 0.8.
    if (CarRotate* turntable = Turntable())
        turntable->CustomRotate(engine::Time::deltaTime() * (_rotateSpeed * (p.x - _startDragPosition.x)));
    // The start moves along with the finger, so each event counts only its own step; otherwise
    // earlier movement would be added again.
    _startDragPosition = {p.x, p.y, 0.f};
}

void CameraDragger::OnEndDrag(engine::PointerEventData& eventData) {
    if (!Owns(eventData)) return;
    _currentPointerEventData.reset();
    _isDragging = false;
    if (CarRotate* turntable = Turntable()) turntable->IsRotate = true;
    DragEnded.Raise();
}
