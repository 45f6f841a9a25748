/*
 * Opens the popup, fills in the text for a key, and closes it with a click and a pulse on OK.
 */
#include "0_Game/Scripts/Views/MessageView.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/localization/localization.h"
#include "engine/platform/log.h"

void MessageView::OnEnable() {
    if (auto* b = _okButton.Get()) b->onClick.AddListener(this, &MessageView::OnOkButtonClick);
}

void MessageView::OnDisable() {
    if (auto* b = _okButton.Get()) b->onClick.RemoveListener(this, &MessageView::OnOkButtonClick);
}

void MessageView::Show() {
    GameScreen::Show();
    ReloadBanner();
}

void MessageView::Show(std::string_view messageKey) {
    Show();
    // A missing key shows the localisation's own stand-in text for it.
    const std::string text = engine::Engine::Current().Service<engine::Localization>().GetString(messageKey);
    // Without a label the popup still opens and OK can still close it; only the text is left
    // unset.
    if (auto* label = _messageTMP.Get())
        label->SetText(text);
    else
        engine::Log::Error("MessageView: no message label is set");
}

void MessageView::OnOkButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    Hide();
}
