#pragma once

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"
#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// One category's card on the category page: its title, a picture of one of its sounds and a
// more button that opens its sound list.
class PlaySoundModeSelectItem : public engine::Component {
    VS_CLASS(PlaySoundModeSelectItem)

public:
    engine::Ref<engine::Text> _titleTMP;
    engine::Ref<engine::Button> _moreButton;
    engine::Ref<engine::RectTransform> _bikeContainer;
    engine::Ref<engine::Image> _bikeImage;
    int _bike1ID = 0;
    int _bike2ID = 0;

    // Raised after any card has opened its sound list; the category page hides on it.
    static inline engine::Event<> Clicked;
    // A restart starts with nobody listening (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("PlaySoundModeSelectItem", [] { Clicked.RemoveAllListeners(); })

    void Init(const PlaySoundModeConfig& config);
    PlaySoundModeType Type() const { return _type; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMoreButtonClick();
    // Quick plays that no button offers.
    void OnBike1ButtonClick();
    void OnBike2ButtonClick();
    void QuickPlay(int bikeID);

    PlaySoundModeType _type = PlaySoundModeType::Drift;
};
