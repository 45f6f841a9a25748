/*
 * Turns a wheel graphic with the finger that pressed it. The press records the owner, the starting
 * direction from the wheel's centre and the current rotation; each drag measures the signed angle
 * from that direction and applies it to the recorded rotation. Because drags start from the press
 * and not from the previous drag, rounding errors do not add up.
 */
#include "_Game/Scripts/Car/Steering/CarSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/ui/pointer_event_data.h"

// Positive means counter-clockwise from b to c with y up: (1, 0) to (0, 1) has cosine 0 and cross
// product 1, giving 90; swapped, it gives -90. Exactly opposite directions give +180.
float CarSteering::SignedAngle(engine::Vector2 b, engine::Vector2 c) {
    const double lengths = std::sqrt((static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y) *
                                     (static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y));
    if (!(lengths >= 1e-15)) return 0.f;  // also a point that is not finite
    const double cosine = (static_cast<double>(b.x) * c.x + static_cast<double>(b.y) * c.y) / lengths;
    // Rounding can push the cosine slightly past 1, where acos would return NaN, hence the clamp.
    const float angle = static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0))) * 57.29578f;
    const double cross = static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x;
    return cross >= 0.0 ? angle : -angle;
}

float CarSteering::SafeMaxRotationAngle() const {
    if (std::isnan(maxRotationAngle)) return kDefaultMaxRotationAngle;
    if (maxRotationAngle < 0.f) return 0.f;
    // The swept angle never passes 180, so a larger limit is no limit.
    return std::isinf(maxRotationAngle) ? 180.f : maxRotationAngle;
}

// Zero is accepted and holds the wheel still during a drag; a negative or non-finite value gives
// the default.
float CarSteering::SafeSensitivity() const {
    if (!std::isfinite(steeringSensitivity) || steeringSensitivity < 0.f) return kDefaultSensitivity;
    return steeringSensitivity;
}

void CarSteering::TakeCentre() {
    engine::RectTransform* wheel = steeringWheel.Get();
    if (!wheel) return;
    const engine::Vector3 p = wheel->position();
    centerPosition = {p.x, p.y};
    centred_ = true;
}

void CarSteering::Start() {
    if (!steeringWheel.Get()) steeringWheel = GetComponent<engine::RectTransform>();
    TakeCentre();
    if (engine::RectTransform* wheel = steeringWheel.Get()) initialRotation = wheel->transform().Rotation();
    // Comparing the usable values with the authored ones also catches NaN, because NaN is unequal
    // to everything.
    if (SafeMaxRotationAngle() != maxRotationAngle || SafeSensitivity() != steeringSensitivity)
        engine::Log::Warning("CarSteering: limit {0} and sensitivity {1} are not usable; {2} and {3} are used",
                             maxRotationAngle, steeringSensitivity, SafeMaxRotationAngle(), SafeSensitivity());
}

void CarSteering::OnPointerDown(engine::PointerEventData& eventData) {
    if (owner_ >= 0) return;  // the first finger keeps the wheel
    if (!steeringWheel.Get()) steeringWheel = GetComponent<engine::RectTransform>();
    engine::RectTransform* wheel = steeringWheel.Get();
    if (!wheel) return;
    // Covers a press when no centre has been taken yet, for example because Start found no wheel.
    if (!centred_) TakeCentre();
    owner_ = eventData.pointerId();
    beginPosition = eventData.position() - centerPosition;
    // Taken anew at each press, so a second drag continues from where the first left the wheel.
    initialRotation = wheel->transform().Rotation();
}

void CarSteering::OnPointerUp(engine::PointerEventData& eventData) {
    // Other fingers lifting do not matter; -1 frees the wheel for the next press.
    if (eventData.pointerId() == owner_) owner_ = -1;
}

void CarSteering::OnDrag(engine::PointerEventData& eventData) {
    if (eventData.pointerId() != owner_) return;
    engine::RectTransform* wheel = steeringWheel.Get();
    if (!wheel) return;
    const float limit = SafeMaxRotationAngle();
    // The limit applies to the finger's sweep, before sensitivity scales it: a sweep of 120 with
    // limit 90 and sensitivity 0.5 turns the wheel by 45.
    const float angle =
        std::clamp(SignedAngle(beginPosition, eventData.position() - centerPosition), -limit, limit) * SafeSensitivity();
    wheel->transform().SetRotation(initialRotation * engine::Quaternion::Euler(0.f, 0.f, angle));
}

float CarSteering::WheelAngle() const {
    const engine::RectTransform* wheel = steeringWheel.Get();
    return wheel ? wheel->rotationZ() : 0.f;
}
