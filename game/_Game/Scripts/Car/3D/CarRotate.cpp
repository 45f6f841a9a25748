/*
 * Turns an object by two routes, a steady per-frame step and a given amount, and reports its
 * heading. Non-finite input is rejected before it can reach the transform.
 */
#include "_Game/Scripts/Car/3D/CarRotate.h"

#include <cmath>

#include "engine/core/time.h"

void CarRotate::AutoRotate() {
    if (!IsRotate) return;
    const float step = autoRotateSpeed * engine::Time::deltaTime();
    if (!std::isfinite(step)) return;  // an authored speed out of range leaves the angle as it is
    engine::Transform& t = transform();
    engine::Vector3 angles = t.LocalEulerAngles();
    // Wrapping keeps the angle small however long it turns: 350 + 20 gives 10.
    angles.y = std::fmod(angles.y + step, 360.f);
    t.SetLocalEulerAngles(angles);
}

void CarRotate::CustomRotate(float rotationAmount) {
    if (!std::isfinite(rotationAmount)) return;
    engine::Transform& t = transform();
    const float degrees = std::fmod(rotationAmount, 360.f);
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(degrees, engine::Vector3{0.f, -1.f, 0.f}));
}

float CarRotate::TurnAngle() const {
    float degrees = transform().LocalEulerAngles().y;
    if (!std::isfinite(degrees)) return 0.f;
    degrees = std::fmod(degrees, 360.f);
    // Moves the remainder into the half-open range: 270 becomes -90, and -180 becomes 180.
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}
