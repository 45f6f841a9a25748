/*
 * Runs the settings popup on live state: Show paints the three switches from the audio manager and
 * the vibration flag, and a tap flips that state, repaints the switch and copies the result into
 * the game data. The game data is only written here, never read back for painting. The taps do not
 * save; Hide does, so closing has to go through it.
 */
#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

namespace {

// A switch that is not set is skipped, and the setting itself still changes.
void Paint(const engine::Ref<SwitchButton>& target, bool on) {
    if (SwitchButton* s = target.Get()) s->SetIsOn(on);
}

// Flips one of the audio manager's mutes; true when that kind of audio now plays.
bool FlipMute(bool (engine::AudioManager::*isMuted)() const, void (engine::AudioManager::*setMuted)(bool)) {
    engine::AudioManager& audio = Audio();
    (audio.*setMuted)(!(audio.*isMuted)());
    // Read back from the manager instead of inverting the old value, so the switch and the game
    // data follow what it now holds. Muted before the tap becomes unmuted, which returns true.
    return !(audio.*isMuted)();
}

}  // namespace

void SettingScreen::OnEnable() {
    if (auto* b = _closeButton.Get()) b->onClick.AddListener(this, &SettingScreen::OnCloseButtonClick);
    if (auto* s = _soundSwitch.Get()) s->onClick.AddListener(this, &SettingScreen::OnSoundSwitchClick);
    if (auto* s = _musicSwitch.Get()) s->onClick.AddListener(this, &SettingScreen::OnMusicSwitchClick);
    if (auto* s = _vibrateSwitch.Get()) s->onClick.AddListener(this, &SettingScreen::OnVibrateSwitchClick);
}

void SettingScreen::OnDisable() {
    if (auto* b = _closeButton.Get()) b->onClick.RemoveListener(this, &SettingScreen::OnCloseButtonClick);
    if (auto* s = _soundSwitch.Get()) s->onClick.RemoveListener(this, &SettingScreen::OnSoundSwitchClick);
    if (auto* s = _musicSwitch.Get()) s->onClick.RemoveListener(this, &SettingScreen::OnMusicSwitchClick);
    if (auto* s = _vibrateSwitch.Get()) s->onClick.RemoveListener(this, &SettingScreen::OnVibrateSwitchClick);
}

void SettingScreen::Show() {
    GameScreen::Show();
    ReloadBanner();
    // The manager stores mutes while a switch shows "on", hence the negation; the vibration flag
    // already means on.
    Paint(_soundSwitch, !Audio().IsSoundMuted());
    Paint(_musicSwitch, !Audio().IsMusicMuted());
    Paint(_vibrateSwitch, VibrationManager::isVibrateOn);
}

void SettingScreen::Hide() {
    // Runs on every Hide, whether or not a switch was touched.
    DataManager::Instance().Save();
    GameScreen::Hide();
}

void SettingScreen::OnCloseButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    Hide();
}

void SettingScreen::OnSoundSwitchClick() {
    const bool on = FlipMute(&engine::AudioManager::IsSoundMuted, &engine::AudioManager::SetSoundMuted);
    Paint(_soundSwitch, on);
    DataManager::Instance().GameData().IsSoundOn = on;
}

void SettingScreen::OnMusicSwitchClick() {
    const bool on = FlipMute(&engine::AudioManager::IsMusicMuted, &engine::AudioManager::SetMusicMuted);
    Paint(_musicSwitch, on);
    DataManager::Instance().GameData().IsMusicOn = on;
}

void SettingScreen::OnVibrateSwitchClick() {
    // No mute to invert here, so the flag is flipped directly and then read for both the switch
    // and the game data.
    VibrationManager::isVibrateOn = !VibrationManager::isVibrateOn;
    Paint(_vibrateSwitch, VibrationManager::isVibrateOn);
    DataManager::Instance().GameData().IsVibrationOn = VibrationManager::isVibrateOn;
}
