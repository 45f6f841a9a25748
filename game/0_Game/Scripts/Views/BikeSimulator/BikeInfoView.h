#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The spec sheet over the ride screen: the running bike's name and three bars (engine size,
// tank, power) that fill from empty over half a second.
class BikeInfoView : public GameScreen {
    VS_CLASS(BikeInfoView)

public:
    static constexpr float kFillSeconds = 0.5f;
    // The value that fills a bar.
    static constexpr float kFullCylinderCapacity = 1000.f;
    static constexpr float kFullFuelCapacity = 30.f;
    static constexpr float kFullPower = 300.f;

    engine::Ref<engine::Text> _bikeNameTMP;
    engine::Ref<engine::Text> _cylinderCapacityTMP;
    engine::Ref<engine::Image> _cylinderCapacityBar;
    engine::Ref<engine::Text> _fuelCapacityTMP;
    engine::Ref<engine::Image> _fuelCapacityBar;
    engine::Ref<engine::Text> _powerTMP;
    engine::Ref<engine::Image> _powerBar;

    void Show() override;
    // Click feedback, then the gate ("close_infor"), then hidden.
    void Ins_OnCloseButtonClick();
};
