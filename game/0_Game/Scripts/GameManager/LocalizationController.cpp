/*
 * Selects a language by its index and tells the listeners only after that succeeds; a refused
 * index is logged and raises no event.
 */
#include "0_Game/Scripts/GameManager/LocalizationController.h"

#include "engine/localization/localization.h"
#include "engine/platform/log.h"

void LocalizationController::SetNewLocale(int languageId) {
    auto& localization = engine::Engine::Current().Service<engine::Localization>();
    if (!localization.SelectLocale(languageId)) {
        engine::Log::Error("No language at index {0}", languageId);
        return;
    }
    LanguageChanged.Invoke();
}
