/*
 * Turns both needles from the car's current speed. At speed 100 the speed needle stands at -80
 * degrees and the gear needle at -53; a missing needle is skipped.
 */
#include "0_Game/Scripts/Gameplay/Car/Parts/CarClocks.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"

void CarClocks::Init(CarController* carController) { _carController = carController; }

void CarClocks::UpdateClocks() {
    const CarController* car = _carController.Get();
    if (!car) return;
    const float s = car->CurrentSpeed;
    if (engine::RectTransform* needle = _speedNeedle.Get()) needle->SetRotationZ(s * kSpeedNeedleDegrees);
    if (engine::RectTransform* needle = _gearNeedle.Get()) needle->SetRotationZ(s * kGearNeedleDegrees);
}
