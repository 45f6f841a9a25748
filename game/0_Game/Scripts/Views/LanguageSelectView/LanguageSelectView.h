/*
 * A screen that listens to its next button while enabled and runs the scene load as a routine.
 */
#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"

// The language screen; next opens the game.
class LanguageSelectView : public GameScreen {
    VS_CLASS(LanguageSelectView)

public:
    engine::Ref<engine::Button> _nextButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNextButtonClick();
    engine::Task<> GoToGameplay();
};
