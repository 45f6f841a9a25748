#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// The ignition key: a button whose picture shows the engine on or off.
class CarKey : public engine::Component {
    VS_CLASS(CarKey)

public:
    engine::Ref<engine::Button> _keyButton;
    engine::Ref<engine::Image> _keyImage;
    engine::SpritePtr _onSprite;
    engine::SpritePtr _offSprite;

    // The key button's click; null when the button is gone.
    engine::Event<>* OnClick() const;
    void SetStatus(bool isOn);
    bool IsShownOn() const { return isOn_; }

private:
    bool isOn_ = false;
};
