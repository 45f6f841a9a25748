/*
 * Turns the needle to the angle that belongs to a speed.
 */
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeNeedle.h"

float BikeNeedle::AngleFor(float speed) const {
    const float angle = speed * _anglesPerSpeed;
    // With -2 degrees per unit and _maxAngles at -180, speed 50 gives -100 and speed 100 stops at
    // -180.
    return angle > _maxAngles ? angle : _maxAngles;
}

void BikeNeedle::ChangeAngle(float speed) {
    if (engine::RectTransform* needle = _needleImage.Get()) needle->SetLocalRotationZ(AngleFor(speed));
}
