/*
 * Writes the text for key_ into the object's Text, and does so again on each language change
 * between OnEnable and OnDisable.
 */
#include "engine/localization/localized_text.h"

#include "engine/core/engine.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    // While inactive the key is only stored; the Refresh in OnEnable shows it later.
    if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    Text* text = GetComponent<Text>();
    // With an empty key, the Text keeps what it has.
    if (!text || key_.empty()) return;
    text->SetText(gameObject().engine().Service<Localization>().GetString(key_));
}

void LocalizedText::OnEnable() {
    gameObject().engine().Service<Localization>().SelectedLocaleChanged.AddListener(this, &LocalizedText::OnLocaleChanged);
    Refresh();
}

void LocalizedText::OnDisable() {
    gameObject().engine().Service<Localization>().SelectedLocaleChanged.RemoveListener(this, &LocalizedText::OnLocaleChanged);
}

void LocalizedText::OnLocaleChanged(const Locale*) { Refresh(); }

}  // namespace engine
