#pragma once

#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "engine/assets/sprite.h"
#include "engine/ui/button.h"

// The headlight: the phone's torch, switched by a button that shows its state.
class CarLightButton : public CarPart {
    VS_CLASS(CarLightButton)

public:
    engine::SpritePtr _onSprite;
    engine::SpritePtr _offSprite;
    bool _isOn = false;

    void Init(CarController* carController) override;
    void OnStartSimulator() override;
    void OnStopSimulator() override;

private:
    void OnLightButtonClick();
    void ShowState();

    engine::Ref<engine::Button> _button;
};
