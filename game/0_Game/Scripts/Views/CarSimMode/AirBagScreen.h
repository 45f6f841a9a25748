#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/audio/sound_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

// The airbag overlay: breaking glass while the airbag bursts open; its close button appears
// once the airbag has settled.
class AirBagScreen : public GameScreen {
    VS_CLASS(AirBagScreen)

public:
    static constexpr float kStartScale = 0.5f;
    static constexpr float kBurstScale = 2.f;
    static constexpr float kBurstSeconds = 1.f;
    static constexpr float kSettleSeconds = 1.5f;

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::RectTransform> _airbag;
    engine::SoundAssetPtr _breakGlassSound;

    void Show() override;
    void Hide() override;

private:
    void OnCloseButtonClick() { Hide(); }
    void PlayShowAnimation();
    void SetCloseShown(bool shown);
};
