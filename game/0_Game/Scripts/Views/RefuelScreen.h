#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"

// The popup over either simulator's ride screen when the tank is empty. Its one button passes
// the interstitial gate ("refuel") and then raises RefuseButtonClicked: whoever listens
// refills; the popup itself knows no vehicle and changes no fuel.
class RefuelScreen : public GameScreen {
    VS_CLASS(RefuelScreen)

public:
    static constexpr const char* kPlacement = "refuel";

    // Raised when the refill is granted, while the popup still shows.
    engine::Event<> RefuseButtonClicked;
    engine::Ref<engine::Button> _refuelButton;

    // Hides the popup and listens to the button, once for the scene's life.
    void Init() override;
    // Shows the popup, then on every call: offers the rate-us popup, reloads the banner and
    // vibrates 0.5 s.
    void Show() override;

    // Click, pulse, then the gate; its continuation raises the event and hides the popup.
    void OnRefuelButtonClick();

private:
    void GrantRefill();

    bool _listening = false;
};
