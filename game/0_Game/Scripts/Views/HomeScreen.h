#pragma once

#include <string_view>

#include "0_Game/Scripts/Views/PlayCarSimulatorTutorial.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"

// The home menu: the bike simulator, the sound board and the car simulator, each behind the
// interstitial gate, and the settings overlay. Every showing is counted in "count_rate"; the
// third one since installation offers the rate-us popup.
class HomeScreen : public GameScreen {
    VS_CLASS(HomeScreen)

public:
    static constexpr std::string_view kCountRateKey = "count_rate";
    static constexpr std::string_view kBikePlacement = "motor_sim";
    // The sound board and the car simulator share this placement.
    static constexpr std::string_view kEngineSoundPlacement = "engine_sound";
    // The screens the mode buttons open, by key.
    static constexpr std::string_view kBikeShopKey = "BikeSelectScreen";
    static constexpr std::string_view kSoundBoardKey = "PlaySoundCategorySelectScreen";
    static constexpr std::string_view kCarListKey = "CarSelectScreen";
    static constexpr std::string_view kSettingsKey = "SettingScreen";

    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _playCarSimButton;
    engine::Ref<engine::Button> _playMotorSimulatorButton;
    engine::Ref<engine::Button> _playMotorSirenButton;
    engine::Ref<PlayCarSimulatorTutorial> _tutorial;

    // Adds the four click listeners (once; they stay for the scene's life).
    void Init() override;
    void Show() override;

private:
    void OnSettingButtonClick();
    void OnPlayMotorSimulatorButtonClick();
    void OnPlayMotorSirenButtonClick();
    void OnPlayCarSimButtonClick();
    // Feedback, the gate, then this menu hidden and the screen under `key` shown. A screen
    // missing from the scene is logged and the menu stays.
    void OpenMode(std::string_view key, std::string_view placement);

    bool _listening = false;
};
