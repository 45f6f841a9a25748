#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/audio/sound_asset.h"
#include "engine/tweens/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// The police-light overlay: a siren while a blue and a red light take turns.
class PoliceHornSoundScreen : public GameScreen {
    VS_CLASS(PoliceHornSoundScreen)

public:
    static constexpr float kFlipSeconds = 0.1f;  // real time each light stays on

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Image> _blueLight;
    engine::Ref<engine::Image> _redLight;
    engine::SoundAssetPtr _policeSound;

    // Nothing more when it already shows: one siren and one light flip at a time.
    void Show() override;
    void Hide() override;

private:
    void OnCloseButtonClick();
    void FlipLights();

    engine::TweenHandle _lightTween;
};
