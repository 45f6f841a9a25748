#pragma once

#include "0_Game/Scripts/Gameplay/Car/States/CarKey.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarState.h"
#include "engine/ui/button.h"

// Engine off. The key starts it; the lock button over the other controls points the hand
// at the key.
class CarStopState : public CarState {
    VS_CLASS(CarStopState)

public:
    engine::Ref<CarKey> _carKey;
    engine::Ref<engine::Button> _lockButton;
    engine::Ref<engine::GameObject> _tutorialHand;
    // Raised on every exit from this state, whatever the cause.
    engine::Event<> OnStartEngine;
    engine::Event<> OnStopEngine;

    CarStateName StateName() const override { return CarStateName::Stop; }
    void Init(CarController* controller) override;
    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    void OnStartButtonClick();
    void OnClickOtherButtons();
    void ShowHintAndLock(bool shown);
};
