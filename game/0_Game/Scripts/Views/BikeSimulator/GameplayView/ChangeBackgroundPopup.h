#pragma once

#include <vector>

#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/ChangeBackgroundButton.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

// The background chooser over the ride screen; its own object is on while it is open.
class ChangeBackgroundPopup : public engine::Component {
    VS_CLASS(ChangeBackgroundPopup)

public:
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<ChangeBackgroundButton>> _changeBackgroundButtons;

    const std::vector<engine::Ref<ChangeBackgroundButton>>& ChangeBackgroundButtons() const {
        return _changeBackgroundButtons;
    }
    void Show();
    void Hide();
    // Marks the chosen frame green and the others white; the popup stays open.
    void OnChangeBackgroundButtonClick(int bgID);
};
