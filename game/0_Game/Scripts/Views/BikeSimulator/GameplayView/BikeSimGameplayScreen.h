#pragma once

#include <array>

#include "0_Game/Scripts/Gameplay/BikeSimScreenBackground.h"
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/ChangeBackgroundPopup.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The screen a bike is ridden in: a top panel with the total money, this ride's earnings and
// the spec sheet, back, settings, background and hide-controls buttons, over the chosen
// background.
class BikeSimGameplayScreen : public GameScreen {
    VS_CLASS(BikeSimGameplayScreen)

public:
    static constexpr float kPunchStrength = 0.2f;
    static constexpr float kPunchSeconds = 0.1f;

    engine::Ref<engine::GameObject> _topPanel;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _backgroundButton;
    engine::Ref<engine::Button> _hideUIButton;
    engine::Ref<engine::Button> _showUIButton;
    engine::Ref<engine::Text> _moneyGetCountTMP;
    engine::Ref<engine::Text> _currentMoneyTMP;
    engine::Ref<BikeSimScreenBackground> _backgroundController;
    engine::Ref<ChangeBackgroundPopup> _backgroundSelectPopup;

    // Every call (also when already shown) reloads the banner, zeroes the earnings label,
    // puts the controls back, shows and saves the record's background and wires the buttons.
    void Show() override;
    // Every call unwires the buttons and closes the chooser.
    void Hide() override;
    // "+" the earnings truncated to a whole number "$".
    void LoadMoneyGetData(float moneyGet);
    void PlayGetMoneyAnim();

    void OnBikeInfoButtonClick();
    void OnBackButtonClick();
    void OnOpenChangeBackgroundPopupButtonClick();

protected:
    void LateUpdate() override;

private:
    // The six buttons and their handlers, in the order they are wired.
    struct Wiring {
        engine::Ref<engine::Button> BikeSimGameplayScreen::*button;
        void (BikeSimGameplayScreen::*handler)();
    };
    static const std::array<Wiring, 6>& Buttons();

    void LoadData() { LoadMoneyGetData(0.f); }
    void OnSettingButtonClick();
    void OnHideUIButtonClick();
    void OnShowUIButtonClick();
    void OnChangeBackgroundButtonClick(int backgroundID);
    void ShowControls(bool shown);

    bool _moneyShown = false;
    float _lastMoneyShown = 0.f;
};
