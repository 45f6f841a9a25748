#pragma once

#include "0_Game/Scripts/Gameplay/Bike/BikeStateKey.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class BikeController;

// One engine state of a bike. It has no frame step of its own: only its bike calls it.
class BikeState : public engine::Component {
public:
    // Set on the template.
    engine::Ref<BikeController> _bikeController;
    BikeStateKey Key = BikeStateKey::Stop;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Tick() = 0;

protected:
    // The bike, or null (logged once) when the template left it unset.
    BikeController* Bike();
    // Stop's and Idle's step: the bike slows by twice its acceleration per second. The last
    // step may leave it below 0 for one frame; the next one sets 0.
    void Coast();

private:
    bool _warnedNoBike = false;
};
