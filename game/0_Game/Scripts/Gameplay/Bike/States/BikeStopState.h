#pragma once

#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"

class BikeStartButton;

// Engine off: the start button starts it.
class BikeStopState : public BikeState {
    VS_CLASS(BikeStopState)

public:
    engine::Ref<BikeStartButton> _startButton;

    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    void OnStartButtonClick();
};
