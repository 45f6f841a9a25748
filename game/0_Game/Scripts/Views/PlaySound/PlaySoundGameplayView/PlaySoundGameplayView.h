#pragma once

#include <memory>
#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundRowPool.h"
#include "0_Game/Scripts/Views/SettingsView/SwitchButton.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/tweens/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_rect.h"

// The sound board's player page: the sounds of one category as rows, the selected sound's
// picture large, and a play button that plays it once, looped, or again after a pause chosen
// in the dropdown (15, 30, 45 or 60 seconds of real time between the end of one play of its
// first clip and the start of the next).
class PlaySoundGameplayView : public GameScreen {
    VS_CLASS(PlaySoundGameplayView)

public:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::RectTransform> _bikeImageContainer;
    engine::Ref<engine::Image> _bikeImage;
    engine::Ref<engine::GameObject> _tutorialHand;
    engine::Ref<engine::Button> _playSoundButton;
    std::vector<PlaySoundItemImageSizeConfig> _playSoundImageSizeConfig;
    engine::Ref<engine::Dropdown> _timeDropDown;
    engine::Ref<SwitchButton> _loopSwitch;
    engine::Ref<engine::ScrollRect> _itemScrollRect;
    int _initItemSpawnCount = 0;
    std::shared_ptr<const engine::Template> _itemPrefab;
    std::shared_ptr<const engine::Template> _nativePrefab;

    void Init() override;
    void Show(PlaySoundModeType type, int bikeID);
    void Hide() override;

    bool IsLoopOn() const { return _isLoopOn; }
    void SetIsLoopOn(bool value);
    float DelayLength() const { return _delayLength; }
    PlaySoundModeType CurrentModeType() const { return _currentModeType; }
    PlaySoundItem* CurrentItemSelected() const { return _currentItemSelected.Get(); }
    const engine::SoundAssetPtr& CurrentPlayingSound() const { return _currentPlayingSound; }
    // Whether a first play or a repeat is waiting, and real seconds until it plays.
    bool IsPlayPending() const;
    float SecondsUntilNextPlay() const;
    const std::vector<engine::Ref<PlaySoundItem>>& ItemPool() const { return _pool.items; }
    const std::vector<engine::Ref<engine::GameObject>>& NativePool() const { return _pool.natives; }

private:
    void PlaySound(const engine::SoundAssetPtr& sound);
    void StopCurrentSound();
    void OnItemClick(PlaySoundItem* itemSelected);
    void UpdateItemsStatus(PlaySoundItem* itemSelected);
    void OnLoopSwitchButtonClick();
    void OnChangeTime(int index);
    void OnSettingButtonClick();
    void OnBackButtonClick();
    void OnPlaySoundButtonClick();

    PlaySoundRowPool _pool{"player page"};
    PlaySoundModeType _currentModeType = PlaySoundModeType::Drift;
    bool _isLoopOn = true;
    float _delayLength = 0.f;
    engine::Ref<PlaySoundItem> _currentItemSelected;
    engine::SoundAssetPtr _currentPlayingSound;
    engine::TweenHandle _firstPlayTween;
    engine::TweenHandle _loopPlayTween;
    double _nextPlayAt = 0.0;  // real time of the pending play
};
