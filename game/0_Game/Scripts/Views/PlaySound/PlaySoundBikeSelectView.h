/*
 * Holds the scene parts, the row pool and the current category of the list page. The overload of
 * Show that takes a category does the filling and then calls the plain override, which only shows
 * the screen and reloads the banner.
 */
#pragma once

#include <memory>
#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundModeType.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundRowPool.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

// The sound list of one category: a row per sound, with native-ad items between them. A row
// opens the player page on its sound.
class PlaySoundBikeSelectView : public GameScreen {
    VS_CLASS(PlaySoundBikeSelectView)

public:
    static constexpr float kInitialRowScale = 1.3f;

    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Text> _titleTMP;
    engine::Ref<engine::ScrollRect> _itemScrollRect;
    // Rows that Init makes ahead; 0 or less makes none.
    int _initItemSpawnCount = 0;
    std::shared_ptr<const engine::Template> _itemPrefab;
    std::shared_ptr<const engine::Template> _nativePrefab;

    void Init() override;
    void Show(PlaySoundModeType modeType);
    void Show() override;
    void Hide() override;

    PlaySoundModeType CurrentMode() const { return _currentMode; }
    // The pool's own list, not a copy: it changes with the pool and must not be kept longer than
    // this screen.
    const std::vector<engine::Ref<PlaySoundItem>>& ItemPool() const { return _pool.items; }
    const std::vector<engine::Ref<engine::GameObject>>& NativePool() const { return _pool.natives; }

private:
    void OnItemClick(PlaySoundItem* itemSelected);
    void OnBackButtonClick();
    void OnSettingsButtonClick();

    PlaySoundRowPool _pool{"sound list"};
    // Replaced by each Show with a category; Drift stands only until the first one.
    PlaySoundModeType _currentMode = PlaySoundModeType::Drift;
};
