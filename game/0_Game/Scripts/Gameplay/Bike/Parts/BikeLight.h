#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

// The headlight on its own picture, which is also the phone's torch. Whenever its object is
// switched off (the light put out, or the bike removed with the light on) the torch goes off.
class BikeLight : public engine::Component {
    VS_CLASS(BikeLight)

public:
    engine::Ref<engine::Image> _lightRenderer;
    bool _isLightOn = false;

    void Ins_SwitchLight();

protected:
    void Awake() override { _lightRenderer = GetComponent<engine::Image>(); }
    void OnDisable() override;
};
