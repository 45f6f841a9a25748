/*
 * Wires the menu's buttons once, and on each showing reloads the banner, raises the stored showing
 * counter and refreshes the car hint. The three mode buttons share OpenMode, which swaps the
 * screens only inside the gate's callback. Settings opens without the gate and leaves the menu up.
 */
#include "0_Game/Scripts/Views/HomeScreen.h"

#include <limits>
#include <string>

#include "2_Toolkit/UI/RateUsScreen.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

namespace {

constexpr std::string_view kCaller = "HomeScreen";

// A button that is not set is logged by its name and skipped, so the remaining ones are still
// wired.
void Listen(const engine::Ref<engine::Button>& button, HomeScreen* owner, void (HomeScreen::*handler)(),
            std::string_view name) {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener(owner, handler);
    else
        engine::Log::Error("HomeScreen: no {0} is set", std::string(name));
}

}  // namespace

void HomeScreen::Init() {
    GameScreen::Init();
    if (_listening) return;  // a second Init must not make one tap act twice
    _listening = true;
    Listen(_settingButton, this, &HomeScreen::OnSettingButtonClick, "settings button");
    Listen(_playMotorSimulatorButton, this, &HomeScreen::OnPlayMotorSimulatorButtonClick, "bike button");
    Listen(_playMotorSirenButton, this, &HomeScreen::OnPlayMotorSirenButtonClick, "sound-board button");
    Listen(_playCarSimButton, this, &HomeScreen::OnPlayCarSimButtonClick, "car button");
}

void HomeScreen::Show() {
    GameScreen::Show();
    ScreenActions::ReloadBanner(kCaller);
    engine::Preferences& prefs = engine::Preferences::Current();
    // The stored value counts the showings before this one: from an empty store the first three
    // showings read 0, 1 and 2, so 2 marks the third.
    if (prefs.GetInt(kCountRateKey, 0) == 2) {
        if (RateUsScreen* rateUs = UIManager::Instance().GetScreen<RateUsScreen>())
            rateUs->Show();  // it decides by its own key whether it opens
        else
            engine::Log::Error("HomeScreen: no rate-us popup in this scene");
    }
    // Read again: the popup may have touched the store. An edited store's largest value stays.
    const int count = prefs.GetInt(kCountRateKey, 0);
    if (count < std::numeric_limits<int>::max()) prefs.SetInt(kCountRateKey, count + 1);
    if (PlayCarSimulatorTutorial* hint = _tutorial.Get()) hint->OnScreenShow();
}

void HomeScreen::OnSettingButtonClick() {
    ScreenActions::ButtonFeedback();
    if (GameScreen* settings = ScreenActions::FindScreen(kSettingsKey, kCaller)) settings->Show();
}

void HomeScreen::OnPlayMotorSimulatorButtonClick() { OpenMode(kBikeShopKey, kBikePlacement); }
void HomeScreen::OnPlayMotorSirenButtonClick() { OpenMode(kSoundBoardKey, kEngineSoundPlacement); }
void HomeScreen::OnPlayCarSimButtonClick() { OpenMode(kCarListKey, kEngineSoundPlacement); }

void HomeScreen::OpenMode(std::string_view key, std::string_view placement) {
    ScreenActions::ButtonFeedback();
    // The callback captures only the key, a view of one of the class's constants, whose text lives
    // as long as the program, so it stays valid if the gate runs the callback later. The menu
    // arrives as the callback's argument, not as a captured pointer.
    ScreenActions::ThroughGate(
        *this,
        [key](HomeScreen& home) {
            GameScreen* target = ScreenActions::FindScreen(key, kCaller);
            if (!target) return;  // that mode is not in this scene: the menu stays
            home.Hide();
            target->Show();
        },
        placement, kCaller);
}
