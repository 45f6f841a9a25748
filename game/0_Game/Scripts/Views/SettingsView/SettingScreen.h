#pragma once

#include "0_Game/Scripts/Views/SettingsView/SwitchButton.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

// The settings overlay: sound, music and vibration switches that act at once, copied into
// the saved record in memory; the record is written whenever the overlay hides.
class SettingScreen : public GameScreen {
    VS_CLASS(SettingScreen)

public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::RectTransform> _contentPanel;
    engine::Ref<SwitchButton> _soundSwitch;
    engine::Ref<SwitchButton> _musicSwitch;
    engine::Ref<SwitchButton> _vibrateSwitch;

    // Shows, reloads the banner and paints the switches from the live state.
    void Show() override;
    // Saves the record on every call, shown or not, then hides.
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseButtonClick();
    void OnSoundSwitchClick();
    void OnMusicSwitchClick();
    void OnVibrateSwitchClick();
};
