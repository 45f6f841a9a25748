/*
 * Plays the selected sound of a category once, in an unbroken loop, or repeatedly with a pause
 * between plays. Show fills the rows, resets loop and pause and selects the row with the given id;
 * the play button then starts whatever is selected. _isLoopOn and _delayLength are read when play
 * is pressed, so changing either by hand also stops the current sound. The paused repeat uses two
 * tweens, one for the first play and one for those after it, and StopCurrentSound ends both along
 * with the sound.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundGameplayView/PlaySoundGameplayView.h"

#include <algorithm>

#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/UIUtilities.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

namespace {
// The settings overlay, opened over this page.
constexpr std::string_view kSettingsKey = "SettingScreen";
constexpr std::string_view kCaller = "PlaySoundGameplayView";
}  // namespace

namespace {

// The clock that _nextPlayAt is measured on; being unscaled, it runs on while game time is slowed
// or stopped.
double Now() { return static_cast<double>(engine::Time::unscaledTime()); }

// The dropdown's pauses: index -> (seconds, loop on). Anything else turns the repeat off.
struct Pause {
    float seconds;
    bool loop;
};
Pause PauseFor(int index) {
    switch (index) {
        case 1: return {15.f, true};
        case 2: return {30.f, true};
        case 3: return {45.f, true};
        case 4: return {60.f, true};
        default: return {0.f, false};
    }
}

}  // namespace

void PlaySoundGameplayView::Init() {
    GameScreen::Init();
    for (int i = 0; i < _initItemSpawnCount; ++i)
        if (!_pool.SpawnRow(_itemScrollRect.Get(), _itemPrefab)) break;
    // Counts up while i is below half the row count, which rounds odd counts up: 4 rows give two
    // ads, 5 rows give three (i = 0, 1, 2 are below 2.5).
    for (int i = 0; static_cast<float>(i) < static_cast<float>(_initItemSpawnCount) * 0.5f; ++i)
        if (!_pool.SpawnNative(_itemScrollRect.Get(), _nativePrefab, listNativeAdItems)) break;
}

// Field and switch change together, so the switch shows the value PlaySound will read.
void PlaySoundGameplayView::SetIsLoopOn(bool value) {
    _isLoopOn = value;
    if (auto* loopSwitch = _loopSwitch.Get()) loopSwitch->SetIsOn(value);
}

void PlaySoundGameplayView::Show(PlaySoundModeType type, int bikeID) {
    // The music is muted for this page; OnBackButtonClick, not Hide, sets it back to 1.
    Audio().SetMusicVolume(0.f);
    ScreenActions::ReloadBanner(kCaller);
    _currentModeType = type;

    const auto config = ConfigManager::Instance().GetConfig<PlaySoundConfigCollection>();
    if (!config) engine::Log::Error("The sound board has no sounds to show");
    if (const std::vector<PlaySoundConfig>* list = config ? config->GetConfigsList(type) : nullptr)
        _pool.ShowSounds(*list, _itemScrollRect.Get(), _itemPrefab);
    _pool.PlaceNativeSlots();

    SetIsLoopOn(true);
    _delayLength = 0.f;
    // Set without notifying, because OnChangeTime reads index 0 as loop off, which is not the loop
    // just turned on above.
    if (auto* dropdown = _timeDropDown.Get()) dropdown->SetValueWithoutNotify(0);
    if (auto* image = _bikeImage.Get()) image->gameObject().SetActive(true);

    _pool.Listen(this, &PlaySoundGameplayView::OnItemClick);
    if (auto* loopSwitch = _loopSwitch.Get())
        loopSwitch->onClick.AddListener(this, &PlaySoundGameplayView::OnLoopSwitchButtonClick);
    if (auto* dropdown = _timeDropDown.Get())
        dropdown->onValueChanged.AddListener(this, &PlaySoundGameplayView::OnChangeTime);
    if (auto* button = _backButton.Get()) button->onClick.AddListener(this, &PlaySoundGameplayView::OnBackButtonClick);
    if (auto* button = _settingsButton.Get())
        button->onClick.AddListener(this, &PlaySoundGameplayView::OnSettingButtonClick);
    if (auto* button = _playSoundButton.Get())
        button->onClick.AddListener(this, &PlaySoundGameplayView::OnPlaySoundButtonClick);

    GameScreen::Show();
    if (auto* hand = _tutorialHand.Get()) hand->SetActive(true);

    // Goes through OnItemClick as a tap would, so picture and highlight follow. The first active
    // row with the id wins; if none has it, nothing new is selected.
    for (const auto& ref : _pool.items) {
        PlaySoundItem* item = ref.Get();
        if (item && item->gameObject().activeSelf() && item->Config() && item->Config()->Id == bikeID) {
            OnItemClick(item);
            break;
        }
    }
}

void PlaySoundGameplayView::OnItemClick(PlaySoundItem* itemSelected) {
    // Tapping the row that is already selected changes nothing, so its sound plays on.
    if (!itemSelected || itemSelected == _currentItemSelected.Get()) return;
    StopCurrentSound();
    _currentItemSelected = itemSelected;
    UpdateItemsStatus(itemSelected);
    engine::Image* image = _bikeImage.Get();
    // Tested after the selection is stored, so a row without a config, or a page without a
    // picture, still gets selected and highlighted.
    if (!image || !itemSelected->Config()) return;
    image->gameObject().SetActive(true);
    image->SetSprite(itemSelected->Config()->Sprite);
    image->SetNativeSize();
    if (auto* rect = image->rectTransform(); rect && _bikeImageContainer.Get())
        UIUtilities::FitParent(*rect, *_bikeImageContainer.Get(), 0.f, FitType::SizeDelta);
}

void PlaySoundGameplayView::UpdateItemsStatus(PlaySoundItem* itemSelected) {
    // Comparing each row with the selected one clears old highlights without having to remember
    // which row had it.
    for (const auto& ref : _pool.items)
        if (PlaySoundItem* item = ref.Get()) item->SetSelected(item == itemSelected);
}

void PlaySoundGameplayView::OnPlaySoundButtonClick() {
    if (auto* hand = _tutorialHand.Get()) hand->SetActive(false);
    PlaySoundItem* selected = _currentItemSelected.Get();
    // A page opened on a sound the category does not have has nothing to play.
    if (!selected || !selected->Config()) return;
    PlaySound(selected->Config()->Sound);
}

void PlaySoundGameplayView::PlaySound(const engine::SoundAssetPtr& sound) {
    StopCurrentSound();
    if (!sound) return;
    _currentPlayingSound = sound;
    // The sound loops by itself only with loop on and no pause. With a pause the tweens start each
    // play, so each has to end by itself. The mode is written on the sound asset, which is why
    // StopCurrentSound puts it back to Once.
    sound->loopMode = _isLoopOn && _delayLength == 0.f ? engine::SoundLoopMode::Loop : engine::SoundLoopMode::Once;
    sound->startDelay = 0.f;
    if (!_isLoopOn || !(_delayLength > 0.f)) {
        Audio().PlaySound(sound);
        return;
    }
    // The clip's length is added so that the pause runs from the end of one play to the start of
    // the next: a 15 s pause and a 4 s clip give a period of 19 s.
    const float period = _delayLength + sound->FirstClipLength();
    _nextPlayAt = Now() + _delayLength;
    engine::Ref<PlaySoundGameplayView> self(this);
    // The tweens call this after PlaySound has returned, so the page is looked up through the Ref
    // each time and the sound is read from its field.
    auto playCurrent = [self] {
        PlaySoundGameplayView* page = self.Get();
        if (page && page->_currentPlayingSound) Audio().PlaySound(page->_currentPlayingSound);
    };
    auto startRepeat = [self, period, playCurrent] {
        PlaySoundGameplayView* page = self.Get();
        if (!page) return;
        // Renewed here and after each repeated play, so the countdown aims at the coming play, not
        // the past one.
        page->_nextPlayAt = Now() + period;
        auto repeat = [self, period, playCurrent] {
            playCurrent();
            if (PlaySoundGameplayView* p = self.Get()) p->_nextPlayAt = Now() + period;
        };
        page->_loopPlayTween = engine::Tweens::DelayedCall(page, period, repeat, true).SetLoops(-1);
    };
    // The first play comes after the pause alone, and its completion starts the repeat. With a 15
    // s pause and a 4 s clip, plays start 15, 34 and 53 s after the button.
    _firstPlayTween = engine::Tweens::DelayedCall(this, _delayLength, playCurrent, true).OnComplete(startRepeat);
}

void PlaySoundGameplayView::StopCurrentSound() {
    // Both tweens go before the sound is stopped, so no waiting play can start it again. Killing a
    // tween that was never started has to be harmless, since this also runs before the first play.
    _firstPlayTween.Kill(false);
    _loopPlayTween.Kill(false);
    if (_currentPlayingSound) {
        Audio().Stop(_currentPlayingSound);
        _currentPlayingSound->loopMode = engine::SoundLoopMode::Once;
    }
}

// True only during a paused repeat; a single play and a self-looping sound start no tween.
bool PlaySoundGameplayView::IsPlayPending() const { return _firstPlayTween.IsActive() || _loopPlayTween.IsActive(); }

float PlaySoundGameplayView::SecondsUntilNextPlay() const {
    // With _nextPlayAt at 34 and the clock at 30 this gives 4. A tween that fires a little late
    // gives 0 instead of a negative time.
    return IsPlayPending() ? static_cast<float>(std::max(0.0, _nextPlayAt - Now())) : 0.f;
}

void PlaySoundGameplayView::OnLoopSwitchButtonClick() {
    SetIsLoopOn(!_isLoopOn);
    // Nothing is started again here; the new setting takes effect at the next press of play.
    StopCurrentSound();
}

void PlaySoundGameplayView::OnChangeTime(int index) {
    StopCurrentSound();
    ScreenActions::ButtonFeedback();
    const Pause pause = PauseFor(index);
    // Index 2 gives 30 s with loop on; index 0 gives 0 s with loop off, so the next press plays
    // the sound once.
    _delayLength = pause.seconds;
    SetIsLoopOn(pause.loop);
}

void PlaySoundGameplayView::OnSettingButtonClick() {
    ScreenActions::ButtonFeedback();
    if (GameScreen* settings = ScreenActions::FindScreen(kSettingsKey, kCaller)) settings->Show();
}

void PlaySoundGameplayView::OnBackButtonClick() {
    // The music returns at once, while the change of page waits for the gate.
    Audio().SetMusicVolume(1.f);
    ScreenActions::ButtonFeedback();
    engine::Ref<PlaySoundGameplayView> self(this);
    ScreenActions::ThroughGate([self] {
        PlaySoundGameplayView* page = self.Get();
        if (!page) return;
        page->Hide();
        // Hide leaves _currentModeType as it is, so the list reopens on the category the player
        // came from.
        if (auto* list = UIManager::Instance().GetScreen<PlaySoundBikeSelectView>()) list->Show(page->_currentModeType);
        else engine::Log::Error("No sound list to go back to");
    }, "back_ingame_engine", kCaller);
}

void PlaySoundGameplayView::Hide() {
    _pool.StopListening(this, &PlaySoundGameplayView::OnItemClick);
    if (auto* loopSwitch = _loopSwitch.Get())
        loopSwitch->onClick.RemoveListener(this, &PlaySoundGameplayView::OnLoopSwitchButtonClick);
    if (auto* dropdown = _timeDropDown.Get())
        dropdown->onValueChanged.RemoveListener(this, &PlaySoundGameplayView::OnChangeTime);
    if (auto* button = _backButton.Get()) button->onClick.RemoveListener(this, &PlaySoundGameplayView::OnBackButtonClick);
    if (auto* button = _settingsButton.Get())
        button->onClick.RemoveListener(this, &PlaySoundGameplayView::OnSettingButtonClick);
    if (auto* button = _playSoundButton.Get())
        button->onClick.RemoveListener(this, &PlaySoundGameplayView::OnPlaySoundButtonClick);
    _pool.SwitchOff();
    StopCurrentSound();
    // Cleared so that the next Show can select the same row again: OnItemClick ignores a row that
    // is still the current one, and its picture and highlight would not be set.
    _currentItemSelected = nullptr;
    GameScreen::Hide();
}
