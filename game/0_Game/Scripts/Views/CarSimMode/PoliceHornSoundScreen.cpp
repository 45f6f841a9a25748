/*
 * Starts the siren together with a repeating tween that swaps the two lamps, and takes both down
 * again. Show sets up sound, lamps, tween and close listener before it calls the base; Hide undoes
 * them all, and the close button ends in Hide.
 */
#include "0_Game/Scripts/Views/CarSimMode/PoliceHornSoundScreen.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/tweens/tweens.h"

namespace {

void SetShown(const engine::Ref<engine::Image>& light, bool shown) {
    if (engine::Image* image = light.Get()) image->gameObject().SetActive(shown);
}

void Flip(const engine::Ref<engine::Image>& light) {
    if (engine::Image* image = light.Get()) image->gameObject().SetActive(!image->gameObject().activeSelf());
}

}  // namespace

void PoliceHornSoundScreen::Show() {
    if (_isShowing) return;
    Audio().PlaySound(_policeSound);
    SetShown(_blueLight, true);
    SetShown(_redLight, false);
    _lightTween.Kill();
    // The lamps start in opposite states and both flip on each 0.1 s tick, so they keep
    // alternating until Hide kills the tween.
    _lightTween = engine::Tweens::DelayedCall(this, kFlipSeconds, [this] { FlipLights(); }, true).SetLoops(-1);
    if (engine::Button* close = _closeButton.Get()) {
        // Removed before it is added, so a listener left on earlier cannot make one tap run the
        // handler twice.
        close->onClick.RemoveListener(this, &PoliceHornSoundScreen::OnCloseButtonClick);
        close->onClick.AddListener(this, &PoliceHornSoundScreen::OnCloseButtonClick);
    }
    GameScreen::Show();
}

void PoliceHornSoundScreen::FlipLights() {
    Flip(_blueLight);
    Flip(_redLight);
}

void PoliceHornSoundScreen::Hide() {
    Audio().Stop(_policeSound);
    if (engine::Button* close = _closeButton.Get())
        close->onClick.RemoveListener(this, &PoliceHornSoundScreen::OnCloseButtonClick);
    _lightTween.Kill();
    _lightTween = {};
    SetShown(_blueLight, false);
    SetShown(_redLight, false);
    GameScreen::Hide();
}

void PoliceHornSoundScreen::OnCloseButtonClick() {
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    Hide();
}
