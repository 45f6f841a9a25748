#pragma once

#include "engine/core/engine.h"

// The garage's turntable: turns steadily about its up axis while `IsRotate` holds, and by a
// given angle when a finger drags it. The car models sit under it, so they turn with it and
// vanish when its object is switched off.
class CarRotate : public engine::Component {
    VS_CLASS(CarRotate)

public:
    bool IsRotate = true;
    // Steady turn in degrees per second of scaled time.
    float autoRotateSpeed = 0.f;

    // Turns the object by `rotationAmount` degrees about its own local down axis.
    void CustomRotate(float rotationAmount);

    // The turn about the up axis in (-180, 180], as a player reads it.
    float TurnAngle() const;

protected:
    void Update() override { AutoRotate(); }

private:
    void AutoRotate();
};
