#include "2_Toolkit/UI/RateUsScreen.h"

#include "engine/platform/preferences.h"

void RateUsScreen::Show() {
    engine::Preferences& prefs = engine::Preferences::Current();
    if (prefs.HasKey(kDoneRateKey)) {
        Hide();
        return;
    }
    prefs.SetInt(kDoneRateKey, 0);
    GameScreen::Show();
    if (auto* close = btnClose.Get()) close->gameObject().SetActive(false);
}

void RateUsScreen::Hide() { GameScreen::Hide(); }
