#pragma once

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"
#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// One sound's row in the sound list and on the player page. Its button passes the ad gate
// and then raises Clicked; the page showing the row decides what a click means.
class PlaySoundItem : public engine::Component {
    VS_CLASS(PlaySoundItem)

public:
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::RectTransform> _imageContainer;
    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Image> _selectedImage;
    engine::Ref<engine::Text> _bikeNameTMP;

    engine::Event<PlaySoundItem*> Clicked;

    // The sound shown, or null before the first LoadConfig.
    const PlaySoundConfig* Config() const { return _hasConfig ? &_config : nullptr; }
    void LoadConfig(const PlaySoundConfig& config);
    void SetSelected(bool isSelected);
    void OnPlayButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PlaySoundConfig _config;
    bool _hasConfig = false;
};
