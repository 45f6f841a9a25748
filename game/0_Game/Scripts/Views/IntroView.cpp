/*
 * Opens the intro if the saved flag still allows it, records the showing, and closes it on the
 * start button.
 */
#include "0_Game/Scripts/Views/IntroView.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

void IntroView::OnEnable() {
    if (engine::Button* start = _startButton.Get()) start->onClick.AddListener(this, &IntroView::OnStartButtonClick);
}

// Mirrors OnEnable, so switching the component off and on again leaves one click listener, not
// two.
void IntroView::OnDisable() {
    if (engine::Button* start = _startButton.Get()) start->onClick.RemoveListener(this, &IntroView::OnStartButtonClick);
}

void IntroView::Show() {
    DataManager& data = DataManager::Instance();
    // Returning here leaves everything as it was: nothing is saved and the banner is not reloaded.
    if (data.GameData().IsShowIntroView) return;
    if (engine::Button* start = _startButton.Get()) start->gameObject().SetActive(true);
    data.GameData().IsShowIntroView = true;
    data.Save();
    GameScreen::Show();
    ScreenActions::ReloadBanner("IntroView");
}

void IntroView::OnStartButtonClick() {
    Hide();
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    gameObject().SetActive(false);
}
