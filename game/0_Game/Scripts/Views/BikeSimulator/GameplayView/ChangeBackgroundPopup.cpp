/*
 * Opens and closes the background chooser and marks the tapped choice. Listeners live from Show to
 * Hide, and the background itself is changed by whoever else listens to Clicked.
 */
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/ChangeBackgroundPopup.h"

#include "engine/core/game_object.h"

void ChangeBackgroundPopup::Show() {
    gameObject().SetActive(true);
    if (engine::Button* close = _closeButton.Get()) close->onClick.AddListener(this, &ChangeBackgroundPopup::Hide);
    for (const auto& ref : _changeBackgroundButtons)
        if (ChangeBackgroundButton* choice = ref.Get())
            choice->Clicked.AddListener(this, &ChangeBackgroundPopup::OnChangeBackgroundButtonClick);
}

// Serves both as the close button's handler and as a direct call from the ride screen when that
// one hides.
void ChangeBackgroundPopup::Hide() {
    if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveListener(this, &ChangeBackgroundPopup::Hide);
    for (const auto& ref : _changeBackgroundButtons)
        if (ChangeBackgroundButton* choice = ref.Get())
            choice->Clicked.RemoveListener(this, &ChangeBackgroundPopup::OnChangeBackgroundButtonClick);
    gameObject().SetActive(false);
}

// Visits all choices so that the previous mark is cleared as the new one is set. An id that
// matches no choice leaves every frame unmarked.
void ChangeBackgroundPopup::OnChangeBackgroundButtonClick(int bgID) {
    for (const auto& ref : _changeBackgroundButtons)
        if (ChangeBackgroundButton* choice = ref.Get()) {
            if (choice->ID() == bgID)
                choice->Highlight();
            else
                choice->Normalize();
        }
}
