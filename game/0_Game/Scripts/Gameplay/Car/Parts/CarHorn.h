#pragma once

#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "engine/audio/sound_channel.h"
#include "engine/ui/button.h"

// The horn: sounds the car's own horn while the engine runs, one at a time.
class CarHorn : public CarPart {
    VS_CLASS(CarHorn)

public:
    engine::Ref<engine::Button> _button;

    void Init(CarController* carController) override { _carController = carController; }
    void OnStartSimulator() override;
    void OnStopSimulator() override;

    bool IsSounding() const { return _hornChannel.IsPlaying(); }

private:
    void OnHornButtonClick();

    engine::Ref<CarController> _carController;
    engine::SoundChannel _hornChannel;
};
