#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "0_Game/Scripts/Configs/CarConfig.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CameraDragger.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CarColorButton.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

// The garage: the chosen car turning on the turntable, a drag area that turns it, colour
// swatches for cars that may be painted, and the way on to the drive or back to the list.
class CustomCarScreen : public GameScreen {
    VS_CLASS(CustomCarScreen)

public:
    static constexpr const char* kPlayPlacement = "play_car";
    static constexpr const char* kBackPlacement = "back_list";
    static constexpr const char* kInfoPlacement = "infor";

    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<CameraDragger> _cameraDragger;
    engine::Ref<engine::RectTransform> _colorsPanel;
    // The first swatch is the colour every opening paints a paintable car with.
    std::vector<engine::Ref<CarColorButton>> _carColorButtons;
    engine::Ref<engine::GameObject> _tutorial;
    std::optional<CarConfig> _currentCarConfig;
    engine::Ref<CarColorButton> _currentColorButtonSelected;

    void Init() override;
    // Opens the garage on that car (a copy is kept).
    void Show(const CarConfig& carConfig);
    // Listeners off and the turntable off, also when already hidden.
    void Hide() override;

    void HideTutorial();
    // Tells `callback` (when given) whether the swatch is the selected one, then selects it.
    void SelectItemColor(CarColorButton* itemColor, const std::function<void(bool)>& callback);

private:
    using GameScreen::Show;
    void SelectDefaultColor();
    void RegisterEvents();
    void UnRegisterEvents();
    void Listen(bool on);
    void OnPlayButtonClicked();
    void OnBackButtonClick();
    void OnSettingsButtonClick();
    void OnInfoButtonClick();
    void OnColorButtonClick(engine::Color color);
};
