#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

// The start button's look and sound: on while the engine runs, off while it is stopped.
class BikeStartButton : public engine::Component {
    VS_CLASS(BikeStartButton)

public:
    engine::Ref<engine::Button> _button;
    engine::SpritePtr _onSprite;
    engine::SpritePtr _offSprite;

    engine::Button* Button() const { return _button.Get(); }
    // StartButton and the on picture when turned on, Click and the off picture when off.
    void ChangeState(bool isTurnOn);
};
