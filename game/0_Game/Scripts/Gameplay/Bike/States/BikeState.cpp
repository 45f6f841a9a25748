/*
 * Gives the concrete states a checked way to reach their bike and a common slowdown step built on
 * it.
 */
#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

BikeController* BikeState::Bike() {
    BikeController* bike = _bikeController.Get();
    if (!bike && !_warnedNoBike) {
        _warnedNoBike = true;
        engine::Log::Error("{0}: no bike set on the state", std::string(ClassName()));
    }
    return bike;
}

void BikeState::Coast() {
    BikeController* bike = Bike();
    const BikeConfig* config = bike ? bike->Config() : nullptr;
    if (!config) return;
    // With an AccelerationValue of 10 and a 0.02 s frame, each call takes off 0.4: a speed of 0.3
    // becomes -0.1, then 0.
    if (bike->CurrentSpeed > 0.f)
        bike->CurrentSpeed -= 2.f * (engine::Time::deltaTime() * config->AccelerationValue);
    else
        bike->CurrentSpeed = 0.f;
}
