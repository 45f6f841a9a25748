#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

// The speedometer needle: turned about Z by the speed, never below _maxAngles.
class BikeNeedle : public engine::Component {
    VS_CLASS(BikeNeedle)

public:
    engine::Ref<engine::RectTransform> _needleImage;
    float _anglesPerSpeed = 0.f;  // degrees per unit of speed
    float _maxAngles = 0.f;       // the smallest angle the needle takes

    // The angle for a speed: the larger of speed x _anglesPerSpeed and _maxAngles.
    float AngleFor(float speed) const;
    void ChangeAngle(float speed);
};
