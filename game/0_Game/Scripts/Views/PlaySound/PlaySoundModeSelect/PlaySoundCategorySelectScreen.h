#pragma once

#include <memory>
#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundModeSelectItem.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"

// The sound board's first page: one card per category, in catalogue order, with a native-ad
// item after every second card of each three. Built once when the scene starts.
class PlaySoundCategorySelectScreen : public GameScreen {
    VS_CLASS(PlaySoundCategorySelectScreen)

public:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::ScrollRect> _itemsScrollRect;
    std::shared_ptr<const engine::Template> _itemPrefab;
    std::shared_ptr<const engine::Template> _nativePrefab;
    std::vector<PlaySoundItemImageSizeConfig> _playSoundImageSizeConfig;

    void Init() override;
    const std::vector<engine::Ref<PlaySoundModeSelectItem>>& Items() const { return _items; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideOnCardClicked() { Hide(); }
    void OnBackButtonClick();

    std::vector<engine::Ref<PlaySoundModeSelectItem>> _items;
};
