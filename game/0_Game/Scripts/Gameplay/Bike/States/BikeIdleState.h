/*
 * Coasting state wired to three optional controls, whose listeners last from Enter to Exit and
 * lead to one state change each.
 */
#pragma once

#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"
#include "engine/ui/button.h"

class BikeThrottle;

// Engine running, throttle not held: the bike coasts down.
class BikeIdleState : public BikeState {
    VS_CLASS(BikeIdleState)

public:
    engine::Ref<engine::Button> _stopButton;
    engine::Ref<engine::Button> _brakeButton;
    engine::Ref<BikeThrottle> _throttle;

    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    void OnStartTwistThrottle();
    void OnStopButtonClick();
    void OnBrakeButtonClick();
};
