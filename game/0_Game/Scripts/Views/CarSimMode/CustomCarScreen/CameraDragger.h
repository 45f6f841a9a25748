#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

class CarRotate;

// The garage's drag area: one finger at a time turns the turntable by its horizontal
// movement. A finger that begins a drag while another owns it is ignored until it lifts.
class CameraDragger : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
    VS_CLASS(CameraDragger)

public:
    engine::Event<> DragStarted;
    engine::Event<> DragEnded;  // nothing listens to it

    // Degrees per pixel of horizontal movement per second of frame time.
    float _rotateSpeed = 4.f;
    float _dragThreshold = 5.f;  // authored, read by nothing
    bool _isDragging = false;
    engine::Vector3 _startDragPosition{};
    // The finger that owns the drag, by its pointer id (the event system keeps one record
    // per id for its whole life, so the id names the record).
    std::optional<int> _currentPointerEventData;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    bool Owns(const engine::PointerEventData& eventData) const {
        return _currentPointerEventData && *_currentPointerEventData == eventData.pointerId();
    }
    // The garage's turntable, or null (logged) when the scene has none.
    static CarRotate* Turntable();
};
