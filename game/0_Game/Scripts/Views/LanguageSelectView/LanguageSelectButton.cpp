/*
 * Sends its language id to the localisation controller on a tap, and picks its sprite by comparing
 * that id's locale with the selected one. The tap itself paints nothing: the repaint runs when
 * LanguageChanged is raised, which each enabled button listens to.
 */
#include "0_Game/Scripts/Views/LanguageSelectView/LanguageSelectButton.h"

#include "0_Game/Scripts/GameManager/LocalizationController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/localization/localization.h"

// Has to run before OnEnable, which adds the click listener only if the button is already found.
void LanguageSelectButton::Awake() { _button = GetComponent<engine::Button>(); }

void LanguageSelectButton::OnEnable() {
    LocalizationController::LanguageChanged.AddListener(this, &LanguageSelectButton::OnChangedLanguage);
    if (auto* button = _button.Get()) button->onClick.AddListener(this, &LanguageSelectButton::OnClick);
}

void LanguageSelectButton::OnDisable() {
    LocalizationController::LanguageChanged.RemoveListener(this, &LanguageSelectButton::OnChangedLanguage);
    if (auto* button = _button.Get()) button->onClick.RemoveListener(this, &LanguageSelectButton::OnClick);
}

void LanguageSelectButton::OnChangedLanguage() {
    const auto& localization = engine::Engine::Current().Service<engine::Localization>();
    const engine::Locale* mine = localization.GetLocale(_languageId);
    // An id without a locale counts as unselected; without the null test it would match when no
    // locale is selected either.
    const bool selected = mine && localization.SelectedLocale() == mine;
    if (auto* image = _itemImage.Get()) image->SetSprite(selected ? _selectedLanguageSprite : _unselectedLanguageSprite);
}

void LanguageSelectButton::OnClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    LocalizationController::Instance().SetNewLocale(_languageId);
}
