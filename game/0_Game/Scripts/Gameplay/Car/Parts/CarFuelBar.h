#pragma once

#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "engine/ui/image.h"

// The fuel gauge: a filled bar showing the fuel out of a fixed 100.
class CarFuelBar : public CarPart {
    VS_CLASS(CarFuelBar)

public:
    static constexpr float kFullBar = 100.f;

    engine::Ref<CarController> _carController;
    engine::Ref<engine::Image> _fuelBar;
    bool _isSimulating = false;

    void Init(CarController* carController) override { _carController = carController; }
    void OnStartSimulator() override { _isSimulating = true; }
    void OnStopSimulator() override { _isSimulating = false; }

protected:
    void FixedUpdate() override;
};
