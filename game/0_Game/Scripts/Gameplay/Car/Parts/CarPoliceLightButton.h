/*
 * A dashboard part that keeps its button from Init and listens to it only from the start to the
 * stop of a drive.
 */
#pragma once

#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "engine/ui/button.h"

// The police-light button: opens the siren overlay.
class CarPoliceLightButton : public CarPart {
    VS_CLASS(CarPoliceLightButton)

public:
    void Init(CarController* carController) override;
    void OnStartSimulator() override;
    void OnStopSimulator() override;

private:
    void OnButtonClick();

    engine::Ref<engine::Button> _button;
};
