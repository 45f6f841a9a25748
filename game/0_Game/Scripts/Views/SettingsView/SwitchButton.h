#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// An on/off image button. A click sounds, vibrates and raises onClick; the owner flips the
// state by writing IsOn, which also sets the picture.
class SwitchButton : public engine::Component {
    VS_CLASS(SwitchButton)

public:
    bool _isOn = false;
    engine::SpritePtr _onSprite;
    engine::SpritePtr _offSprite;
    engine::Event<> onClick;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClick();

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _button;
};
