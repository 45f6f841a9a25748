#pragma once

#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "engine/ui/rect_transform.h"

// The speed and gear needles, both turned by the speed every physics step of a drive.
class CarClocks : public CarPart {
    VS_CLASS(CarClocks)

public:
    // Degrees per unit of speed; negative turns clockwise.
    static constexpr float kSpeedNeedleDegrees = -0.8f;
    static constexpr float kGearNeedleDegrees = -0.53f;

    engine::Ref<engine::RectTransform> _gearNeedle;
    engine::Ref<engine::RectTransform> _speedNeedle;

    void Init(CarController* carController) override;
    void OnStartSimulator() override { _isSimulating = true; }
    void OnStopSimulator() override { _isSimulating = false; }

    void UpdateClocks();

protected:
    void FixedUpdate() override {
        if (_isSimulating) UpdateClocks();
    }

private:
    engine::Ref<CarController> _carController;
    bool _isSimulating = false;
};
