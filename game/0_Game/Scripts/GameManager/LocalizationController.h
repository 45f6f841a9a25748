#pragma once

#include "2_Toolkit/Utilities/SingletonMono.h"
#include "engine/core/process_state.h"
#include "engine/events/event.h"

// Switches the game's language; screens look their texts up themselves.
class LocalizationController : public SingletonMono<LocalizationController> {
    VS_CLASS(LocalizationController)

public:
    static inline engine::Event<> LanguageChanged;
    // Back to these values at a restart (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("LocalizationController", [] { LanguageChanged.RemoveAllListeners(); })

    // Selects the language at that index of the available list, then raises LanguageChanged.
    void SetNewLocale(int languageId);
};
