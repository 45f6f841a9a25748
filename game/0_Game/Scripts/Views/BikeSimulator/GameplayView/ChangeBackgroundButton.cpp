/*
 * Turns taps on one background choice into a Clicked event carrying its id, and colours its frame
 * on request. The choice never marks itself; the popup decides which one is green.
 */
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/ChangeBackgroundButton.h"

#include "2_Toolkit/UI/ScreenActions.h"

// Relies on Awake having found the button on the same object; without one, taps go unheard.
void ChangeBackgroundButton::OnEnable() {
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(this, &ChangeBackgroundButton::OnClick);
}

void ChangeBackgroundButton::OnDisable() {
    if (engine::Button* button = _button.Get()) button->onClick.RemoveListener(this, &ChangeBackgroundButton::OnClick);
}

void ChangeBackgroundButton::OnClick() {
    ScreenActions::ButtonFeedback();
    Clicked.Raise(_bgId);
}

void ChangeBackgroundButton::Highlight() {
    if (engine::Image* frame = _frameImage.Get()) frame->SetColor({0.f, 1.f, 0.f, 1.f});
}

// White is the unmarked colour, which replaces the green of an earlier choice.
void ChangeBackgroundButton::Normalize() {
    if (engine::Image* frame = _frameImage.Get()) frame->SetColor({1.f, 1.f, 1.f, 1.f});
}
