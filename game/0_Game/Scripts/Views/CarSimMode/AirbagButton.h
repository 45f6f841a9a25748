#pragma once

#include "engine/core/engine.h"
#include "engine/ui/button.h"

// The dashboard's airbag button: opens the airbag overlay while its object is enabled.
class AirbagButton : public engine::Component {
    VS_CLASS(AirbagButton)

protected:
    void Awake() override { _button = GetComponent<engine::Button>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAirBagButtonClick();

    engine::Ref<engine::Button> _button;
};
