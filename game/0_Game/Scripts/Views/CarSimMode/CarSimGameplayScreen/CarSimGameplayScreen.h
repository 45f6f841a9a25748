#pragma once

#include "0_Game/Scripts/Configs/CarConfig.h"
#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The screen that frames a car drive: the car's name, back and settings. Showing it with a
// car starts a drive (music muted); hiding it ends the drive (music back to full), also
// when it is already hidden.
class CarSimGameplayScreen : public GameScreen {
    VS_CLASS(CarSimGameplayScreen)

public:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Text> _carNameTMP;
    engine::Ref<CarController> _carController;

    void Show(const CarConfig& config);
    void Hide() override;

    // Starts a drive of the catalogue's car of that type over whatever shows, as the
    // garage's play button does. False (logged) when the car or the screen is missing.
    static bool StartDrive(CarType type);

private:
    using GameScreen::Show;
    void OnBackButtonClick();
    void OnSettingsButtonClick();
    void Listen(bool on);
};
