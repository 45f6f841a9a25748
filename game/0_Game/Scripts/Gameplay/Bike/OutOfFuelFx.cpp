/*
 * Fades a canvas group in and out while the fuel is low and keeps it invisible otherwise.
 */
#include "0_Game/Scripts/Gameplay/Bike/OutOfFuelFx.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "engine/core/time.h"

bool OutOfFuelFx::IsLowFuel() const {
    const BikeController* bike = _bikeController.Get();
    const BikeConfig* config = bike ? bike->Config() : nullptr;
    if (!config) return false;
    // With a capacity of 50 the warning begins at 15.
    return bike->CurrentFuel <= static_cast<float>(config->FuelCapacity) * kLowShare;
}

void OutOfFuelFx::Start() {
    if (engine::CanvasGroup* group = _fxCanvasGroup.Get()) group->SetAlpha(0.f);
}

void OutOfFuelFx::FixedUpdate() {
    engine::CanvasGroup* group = _fxCanvasGroup.Get();
    if (!group) return;
    if (!IsLowFuel()) {
        // The direction is not reset. If it was left falling, the next warning spends one step at
        // 0 before it turns upward.
        group->SetAlpha(0.f);
        return;
    }
    // The group holds its alpha within 0 and 1; that clamping is what the turns below test.
    group->SetAlpha(group->alpha() + engine::Time::deltaTime() * _valueChanged);
    // At 1.5 per second, one fall or rise takes two thirds of a second.
    if (group->alpha() == 1.f) _valueChanged = -1.5f;
    if (group->alpha() == 0.f) _valueChanged = 1.5f;
}
