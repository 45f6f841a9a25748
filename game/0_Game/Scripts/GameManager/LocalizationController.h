#pragma once

#include "2_Toolkit/Utilities/SingletonMono.h"
#include "engine/events/event.h"

// Switches the game's language; screens look their texts up themselves.
class LocalizationController : public SingletonMono<LocalizationController> {
    VS_CLASS(LocalizationController)

public:
    static inline engine::Event<> LanguageChanged;

    // Selects the language at that index of the available list, then raises LanguageChanged.
    void SetNewLocale(int languageId);
};
