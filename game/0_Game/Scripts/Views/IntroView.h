#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"

// The one-time intro over the home menu. It shows only while the saved record does not
// carry IsShowIntroView, and sets and saves that flag as it shows, so it never shows again,
// even when the game closes before the player taps start.
class IntroView : public GameScreen {
    VS_CLASS(IntroView)

public:
    engine::Ref<engine::Button> _startButton;

    void Show() override;
    // Closes the intro for good: hidden, click and pulse, its object made inactive.
    void OnStartButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
