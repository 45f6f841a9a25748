#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

class BikeController;

// The low-fuel warning: blinks while the fuel is at or below 30 % of the tank, in physics
// steps. Its first rise runs at 1 per second, every later fall and rise at 1.5.
class OutOfFuelFx : public engine::Component {
    VS_CLASS(OutOfFuelFx)

public:
    static constexpr float kLowShare = 0.3f;

    engine::Ref<BikeController> _bikeController;
    engine::Ref<engine::CanvasGroup> _fxCanvasGroup;
    float _valueChanged = 1.f;

    // False before the bike is set up.
    bool IsLowFuel() const;

protected:
    void Start() override;
    void FixedUpdate() override;
};
