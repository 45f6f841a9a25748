#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

// The steering wheel of a car's wheel template: it turns under the finger by the angle the
// finger has swept around its centre since the press, within its rotation limit.
class CarSteering : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler {
    VS_CLASS(CarSteering)

public:
    static constexpr float kDefaultMaxRotationAngle = 180.f;
    static constexpr float kDefaultSensitivity = 1.f;

    engine::Ref<engine::RectTransform> steeringWheel;
    float maxRotationAngle = kDefaultMaxRotationAngle;
    float steeringSensitivity = kDefaultSensitivity;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    // The signed angle in degrees (-180..180, counter-clockwise positive) from `from` to
    // `to` around the origin; 0 when either is (nearly) zero.
    static float SignedAngle(engine::Vector2 from, engine::Vector2 to);
    // The wheel's turn about the screen normal, in degrees.
    float WheelAngle() const;
    // The limit and sensitivity as used: a negative limit counts as 0, a limit or
    // sensitivity that is not a number as the default, an infinite limit as 180 (no limit),
    // an infinite or negative sensitivity as the default.
    float SafeMaxRotationAngle() const;
    float SafeSensitivity() const;

protected:
    void Start() override;

private:
    void TakeCentre();

    engine::Vector2 centerPosition{};
    engine::Vector2 beginPosition{};
    engine::Quaternion initialRotation = engine::Quaternion::Identity();
    int owner_ = -1;  // the finger turning the wheel; -1 for none
    bool centred_ = false;
};
