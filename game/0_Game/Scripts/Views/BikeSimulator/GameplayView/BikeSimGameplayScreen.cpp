/*
 * Runs the ride screen's buttons, money labels and background. Show resets the display and
 * subscribes to the buttons and background choices, and Hide drops those subscriptions. Most
 * actions go to others: the ride controller handles leaving and the bike's own controls, the popup
 * offers backgrounds, and the background controller applies them. LateUpdate refreshes the total
 * money, while the earnings label changes only when LoadMoneyGetData is called.
 */
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/BikeSimGameplayScreen.h"

#include <array>
#include <string>

#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "0_Game/Scripts/Views/BikeSimulator/BikeInfoView.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/WholeNumber.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

namespace {

constexpr std::string_view kCaller = "BikeSimGameplayScreen";

}  // namespace

// One table drives both wiring in Show and unwiring in Hide, so a button added here is covered by
// both. It is built on the first call and shared by all instances, which works because it holds
// member pointers and not the buttons themselves.
const std::array<BikeSimGameplayScreen::Wiring, 6>& BikeSimGameplayScreen::Buttons() {
    static const std::array<Wiring, 6> buttons{{
        {&BikeSimGameplayScreen::_infoButton, &BikeSimGameplayScreen::OnBikeInfoButtonClick},
        {&BikeSimGameplayScreen::_backButton, &BikeSimGameplayScreen::OnBackButtonClick},
        {&BikeSimGameplayScreen::_settingButton, &BikeSimGameplayScreen::OnSettingButtonClick},
        {&BikeSimGameplayScreen::_backgroundButton, &BikeSimGameplayScreen::OnOpenChangeBackgroundPopupButtonClick},
        {&BikeSimGameplayScreen::_hideUIButton, &BikeSimGameplayScreen::OnHideUIButtonClick},
        {&BikeSimGameplayScreen::_showUIButton, &BikeSimGameplayScreen::OnShowUIButtonClick},
    }};
    return buttons;
}

void BikeSimGameplayScreen::Show() {
    GameScreen::Show();
    ScreenActions::ReloadBanner(kCaller);
    LoadMoneyGetData(0.f);
    // Starts with the panel visible and the show button hidden, undoing a hide-controls tap from
    // an earlier ride.
    if (engine::Button* showUI = _showUIButton.Get()) showUI->gameObject().SetActive(false);
    if (engine::GameObject* panel = _topPanel.Get()) panel->SetActive(true);
    if (BikeSimScreenBackground* background = _backgroundController.Get())
        background->ChangeBackground(DataManager::Instance().GameData().CurrentBackgroundID);
    for (const Wiring& w : Buttons())
        if (engine::Button* b = (this->*w.button).Get()) b->onClick.AddListener(this, w.handler);
    // The popup listens to the same Clicked events to mark the chosen frame; this screen listens
    // in order to change the background. Neither calls the other for it.
    if (ChangeBackgroundPopup* popup = _backgroundSelectPopup.Get())
        for (const auto& ref : popup->ChangeBackgroundButtons())
            if (ChangeBackgroundButton* choice = ref.Get())
                choice->Clicked.AddListener(this, &BikeSimGameplayScreen::OnChangeBackgroundButtonClick);
}

// Removes what Show added, in the same order, and also closes the popup in case it was left open.
void BikeSimGameplayScreen::Hide() {
    for (const Wiring& w : Buttons())
        if (engine::Button* b = (this->*w.button).Get()) b->onClick.RemoveListener(this, w.handler);
    ChangeBackgroundPopup* popup = _backgroundSelectPopup.Get();
    if (popup)
        for (const auto& ref : popup->ChangeBackgroundButtons())
            if (ChangeBackgroundButton* choice = ref.Get())
                choice->Clicked.RemoveListener(this, &BikeSimGameplayScreen::OnChangeBackgroundButtonClick);
    GameScreen::Hide();
    // The popup has its own listeners on the close button and the choices, and its Hide is what
    // removes them.
    if (popup) popup->Hide();
}

// Runs after the frame's ordinary updates, so money earned in them can appear in the same frame.
void BikeSimGameplayScreen::LateUpdate() {
    if (!_isShowing) return;
    engine::Text* label = _currentMoneyTMP.Get();
    if (!label) return;
    const float money = DataManager::Instance().GetCurrentMoney();
    // Skips rebuilding the text while the balance is unchanged. The flag is needed for the first
    // pass: a balance of 0 equals the initial _lastMoneyShown, and without the flag the label
    // would never be written.
    if (_moneyShown && money == _lastMoneyShown) return;
    label->SetText(WholeNumberText(money));
    _moneyShown = true;
    _lastMoneyShown = money;
}

// Replaces the label with the amount passed in and adds nothing up, so the caller has to pass the
// ride's total so far. An amount of 12.7 reads "+12$".
void BikeSimGameplayScreen::LoadMoneyGetData(float moneyGet) {
    if (engine::Text* label = _moneyGetCountTMP.Get()) label->SetText("+" + WholeNumberText(moneyGet) + "$");
}

void BikeSimGameplayScreen::PlayGetMoneyAnim() {
    engine::Text* label = _moneyGetCountTMP.Get();
    if (!label) return;
    // A punch cut short leaves the label at some in-between scale. Killing it and going back to 1
    // gives each punch the same start, so quick repeats don't make the label drift in size.
    engine::Tweens::Kill(label->transform());
    label->transform().SetLocalScale({1.f, 1.f, 1.f});
    engine::Tweens::PunchScale(label->transform(), {kPunchStrength, kPunchStrength, kPunchStrength}, kPunchSeconds, 10,
                               1.f);
}

void BikeSimGameplayScreen::OnBikeInfoButtonClick() {
    ScreenActions::ButtonFeedback();
    // The action captures nothing from this screen, so it doesn't matter whether the screen still
    // exists when the gate runs it.
    ScreenActions::ThroughGate([] {
        if (BikeInfoView* info = UIManager::Instance().GetScreen<BikeInfoView>())
            info->Show();
        else
            engine::Log::Error("BikeSimGameplayScreen: no spec sheet is registered");
    }, "bike_infor", kCaller);
}

void BikeSimGameplayScreen::OnBackButtonClick() {
    // Leaving is left entirely to the ride controller; this handler doesn't hide the screen
    // itself.
    ScreenActions::ThroughGate([] { BikeSimulatorGameplayController::Instance().Exit(); }, "back_ingame_sim", kCaller);
}

void BikeSimGameplayScreen::OnSettingButtonClick() {
    ScreenActions::ButtonFeedback();
    // Looks the overlay up by name, which spares this file the concrete settings type; a null
    // result simply opens nothing.
    if (GameScreen* settings = ScreenActions::FindScreen("SettingScreen", kCaller)) settings->Show();
}

void BikeSimGameplayScreen::OnOpenChangeBackgroundPopupButtonClick() {
    ScreenActions::ButtonFeedback();
    if (ChangeBackgroundPopup* popup = _backgroundSelectPopup.Get()) popup->Show();
}

// Keeps the panel and the show button opposite, so there is a way back whenever the controls are
// hidden. The bike's own UI is switched through the ride controller to match.
void BikeSimGameplayScreen::ShowControls(bool shown) {
    if (engine::GameObject* panel = _topPanel.Get()) panel->SetActive(shown);
    if (engine::Button* showUI = _showUIButton.Get()) showUI->gameObject().SetActive(!shown);
    BikeSimulatorGameplayController& ride = BikeSimulatorGameplayController::Instance();
    if (shown)
        ride.ShowBikeUI();
    else
        ride.HideBikeUI();
}

void BikeSimGameplayScreen::OnHideUIButtonClick() {
    ScreenActions::ButtonFeedback();
    // Holds a checked reference because the screen may be gone when the gate runs the action; the
    // show handler does the same.
    ScreenActions::ThroughGate([self = engine::Ref<BikeSimGameplayScreen>(this)] {
        if (BikeSimGameplayScreen* s = self.Get()) s->ShowControls(false);
    }, "hide_UI", kCaller);
}

void BikeSimGameplayScreen::OnShowUIButtonClick() {
    ScreenActions::ButtonFeedback();
    ScreenActions::ThroughGate([self = engine::Ref<BikeSimGameplayScreen>(this)] {
        if (BikeSimGameplayScreen* s = self.Get()) s->ShowControls(true);
    }, "show_UI", kCaller);
}

// Applies the tapped choice at once. The click feedback has already come from the choice button.
void BikeSimGameplayScreen::OnChangeBackgroundButtonClick(int backgroundID) {
    if (BikeSimScreenBackground* background = _backgroundController.Get()) background->ChangeBackground(backgroundID);
}
