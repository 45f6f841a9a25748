/*
 * Frames a car drive and ties its start and end to the screen's own showing. Show mutes the music,
 * starts the simulator and listens to the buttons; Hide undoes all three, so leaving by any path
 * that calls Hide ends the drive. StartDrive is the direct way in: it finds the car and the
 * screen, hides what else is showing and calls the same Show.
 */
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"

namespace {

// The settings overlay is looked up by its registry key, so the drive does not depend on how
// that screen is built.
bool ShowScreen(std::string_view key) {
    const auto& screens = UIManager::Instance()._viewsDic;
    auto it = screens.find(std::string(key));
    // An unknown key and an entry whose screen is gone both end as null, so the caller gets false
    // for either.
    GameScreen* screen = it == screens.end() ? nullptr : it->second.Get();
    if (!screen) return false;
    screen->Show();
    return true;
}

}  // namespace

void CarSimGameplayScreen::Listen(bool on) {
    using Self = CarSimGameplayScreen;
    // Each button is paired with its handler, so adding and removing work from one list and cannot
    // drift apart.
    for (auto [ref, handler] : {std::pair{&_backButton, &Self::OnBackButtonClick},
                                std::pair{&_settingsButton, &Self::OnSettingsButtonClick}}) {
        engine::Button* button = ref->Get();
        if (!button) continue;
        // Removed first, so showing twice does not listen twice.
        button->onClick.RemoveListener(this, handler);
        if (on) button->onClick.AddListener(this, handler);
    }
}

void CarSimGameplayScreen::Show(const CarConfig& config) {
    Audio().SetMusicVolume(0.f);
    if (CarController* car = _carController.Get())
        car->StartSimulator(config);
    else
        engine::Log::Error("CarSimGameplayScreen: no car controller");
    if (engine::Text* title = _carNameTMP.Get()) title->SetText(CarTypeName(config.id));
    Listen(true);
    GameScreen::Show();
}

void CarSimGameplayScreen::Hide() {
    Audio().SetMusicVolume(1.f);
    if (CarController* car = _carController.Get()) car->ExitSimulator();
    Listen(false);
    GameScreen::Hide();
}

void CarSimGameplayScreen::OnBackButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    // Hiding first ends the drive and restores the music before the list appears.
    Hide();
    if (CarSelectScreen* list = UIManager::Instance().GetScreen<CarSelectScreen>())
        list->Show();
    else
        engine::Log::Error("CarSimGameplayScreen: no car list is registered");
}

void CarSimGameplayScreen::OnSettingsButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    // The drive is not hidden here, so the simulator is not told to exit while settings is open.
    if (!ShowScreen("SettingScreen")) engine::Log::Error("CarSimGameplayScreen: no settings overlay is registered");
}

bool CarSimGameplayScreen::StartDrive(CarType type) {
    const auto cars = ConfigManager::Instance().GetConfig<CarConfigCollection>();
    const CarConfig* car = cars ? cars->GetConfig(type) : nullptr;
    if (!car) {
        engine::Log::Error("CarSimGameplayScreen: the catalogue has no car {0}", CarTypeName(type));
        return false;
    }
    // The car and the screen are both checked before anything is hidden, so a false result leaves
    // the open screens as they were.
    UIManager& ui = UIManager::Instance();
    auto* screen = ui.GetScreen<CarSimGameplayScreen>();
    if (!screen) {
        engine::Log::Error("CarSimGameplayScreen: the car screen is not registered");
        return false;
    }
    // Every other screen goes, as the garage hides itself before the drive.
    for (const auto& entry : ui._views)
        if (GameScreen* shown = entry.Get(); shown && shown != screen && shown->_isShowing) shown->Hide();
    // A copy: the catalogue entry is read, never kept.
    const CarConfig chosen = *car;
    // If this screen was already showing it was not hidden above: the controller simply gets
    // StartSimulator again with the new car.
    screen->Show(chosen);
    return true;
}
