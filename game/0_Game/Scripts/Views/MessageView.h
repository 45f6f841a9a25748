#pragma once

#include <string_view>

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// A popup with one localised message and an OK button.
class MessageView : public GameScreen {
    VS_CLASS(MessageView)

public:
    // The bike shop's message when the money does not cover a bike.
    static constexpr const char* kNotEnoughMoneyKey = "Not enough money";

    engine::Ref<engine::Text> _messageTMP;
    engine::Ref<engine::Button> _okButton;

    // Shows and reloads the banner (again on every call).
    void Show() override;
    // Shows, then replaces the text with the selected language's text for `messageKey`.
    void Show(std::string_view messageKey);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOkButtonClick();
};
