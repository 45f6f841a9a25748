/*
 * Shows the spec sheet for the bike being ridden. Show asks the ride controller for the current
 * bike and passes each figure to FillBar, which writes the label and animates the bar. Closing
 * goes through the gate before the sheet hides.
 */
#include "0_Game/Scripts/Views/BikeSimulator/BikeInfoView.h"

#include <string>

#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace {

constexpr std::string_view kCaller = "BikeInfoView";

void FillBar(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& bar, int value,
             const char* unit, float full) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value) + unit);
    engine::Image* image = bar.Get();
    if (!image) return;
    // Stops a fill still running from an earlier Show; otherwise two tweens would drive the same
    // bar.
    engine::Tweens::Kill(image);
    image->SetFillAmount(0.f);
    // The target is the share of the full value: 250 CC against 1000 fills a quarter of the bar.
    engine::Tweens::FillAmount(image, static_cast<float>(value) / full, BikeInfoView::kFillSeconds);
}

}  // namespace

void BikeInfoView::Show() {
    GameScreen::Show();
    ScreenActions::ReloadBanner(kCaller);
    const BikeConfig* bike = BikeSimulatorGameplayController::Instance().GetCurrentBikeInfo();
    // The sheet is already on screen at this point, and its labels and bars keep what they held
    // before.
    if (!bike) {
        engine::Log::Warning("BikeInfoView: no bike is being ridden");
        return;
    }
    if (engine::Text* name = _bikeNameTMP.Get()) name->SetText(bike->BikeName);
    FillBar(_cylinderCapacityTMP, _cylinderCapacityBar, bike->CylinderCapacity, "CC", kFullCylinderCapacity);
    FillBar(_fuelCapacityTMP, _fuelCapacityBar, bike->FuelCapacity, "L", kFullFuelCapacity);
    FillBar(_powerTMP, _powerBar, bike->Power, "HP", kFullPower);
}

void BikeInfoView::Ins_OnCloseButtonClick() {
    ScreenActions::ButtonFeedback();
    // The gate may run this after the view is destroyed, so the reference is checked again inside.
    ScreenActions::ThroughGate([self = engine::Ref<BikeInfoView>(this)] {
        // The qualified name calls the base Hide directly, bypassing any override.
        if (BikeInfoView* view = self.Get()) view->GameScreen::Hide();
    }, "close_infor", kCaller);
}
