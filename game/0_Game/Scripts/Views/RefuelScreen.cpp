/*
 * Connects the refuel button once, shows the popup, and carries a tap through the ads gate to the
 * refill event. Both the gated path and the fallback end in GrantRefill, so listeners see the same
 * event either way.
 */
#include "0_Game/Scripts/Views/RefuelScreen.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "engine/platform/log.h"

void RefuelScreen::Init() {
    GameScreen::Init();
    if (_listening) return;  // a second Init must not make one tap refill twice
    if (auto* button = _refuelButton.Get()) {
        button->onClick.AddListener(this, &RefuelScreen::OnRefuelButtonClick);
        // Set only once the listener is added, so an Init that found no button can be followed by
        // one that does.
        _listening = true;
    } else {
        engine::Log::Error("RefuelScreen: no refuel button is set");
    }
}

void RefuelScreen::Show() {
    GameScreen::Show();
    if (RateUsScreen* rateUs = UIManager::Instance().GetScreen<RateUsScreen>())
        rateUs->Show();
    else
        engine::Log::Error("RefuelScreen: no rate-us popup in this scene");
    ReloadBanner();
    VibrationManager::Vibrate(0.5f, 0.f);
}

void RefuelScreen::OnRefuelButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    // The gate may call back later; a popup gone by then grants nothing.
    engine::Ref<RefuelScreen> self = this;
    auto refill = [self] {
        if (RefuelScreen* screen = self.Get()) screen->GrantRefill();
    };
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->ShowAdUnit(refill, kPlacement);
    } else {
        // Without the gate the player still gets the fuel.
        engine::Log::Error("RefuelScreen: no ads manager; refilling without the gate");
        refill();
    }
}

void RefuelScreen::GrantRefill() {
    RefuseButtonClicked.Invoke();
    Hide();
}
