/*
 * Turns a tap on next into a routine that gives feedback, blocks the screen's input and loads the
 * game scene.
 */
#include "0_Game/Scripts/Views/LanguageSelectView/LanguageSelectView.h"

#include <exception>

#include "0_Game/Scripts/GameManager/GameManager.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"

void LanguageSelectView::OnEnable() {
    if (auto* button = _nextButton.Get()) button->onClick.AddListener(this, &LanguageSelectView::OnNextButtonClick);
}

void LanguageSelectView::OnDisable() {
    if (auto* button = _nextButton.Get()) button->onClick.RemoveListener(this, &LanguageSelectView::OnNextButtonClick);
}

void LanguageSelectView::OnNextButtonClick() { StartRoutine(GoToGameplay()); }

engine::Task<> LanguageSelectView::GoToGameplay() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    // Input goes off before the load is awaited, so a second tap cannot start a second load
    // meanwhile.
    if (auto* group = _canvasGroup.Get()) group->SetInteractable(false);
    try {
        co_await GameManager::Instance().LoadScene("Gameplay", false);
    } catch (const engine::OperationCanceled&) {
        // A cancelled routine is passed on instead of being logged as a failed load, so this
        // handler has to stand before the general one.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("Could not open the game scene: {0}", error.what());
    }
}
