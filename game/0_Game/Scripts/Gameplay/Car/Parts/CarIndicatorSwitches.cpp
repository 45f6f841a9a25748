/*
 * Runs the indicators as a small state machine. Each tap goes through Toggle to ChangeState, which
 * first resets both sides and then switches on what the new state needs. Each light has its own
 * endless blink tween, whose handle is kept so that the next change can end it.
 */
#include "0_Game/Scripts/Gameplay/Car/Parts/CarIndicatorSwitches.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/tweens/tweens.h"
#include "engine/ui/rect_transform.h"

namespace {

// Sets an absolute angle rather than adding to the present one, so repeated calls don't build up
// and 0 straightens the stalk.
void Tilt(engine::Button* stalk, float degrees) {
    if (!stalk) return;
    if (auto* rect = stalk->GetComponent<engine::RectTransform>()) rect->SetRotationZ(degrees);
}

}  // namespace

void CarIndicatorSwitches::OnStartSimulator() {
    if (engine::Button* b = _leftSwitch.Get()) b->onClick.AddListener(this, &CarIndicatorSwitches::OnLeftSwitchClick);
    if (engine::Button* b = _rightSwitch.Get()) b->onClick.AddListener(this, &CarIndicatorSwitches::OnRightSwitchClick);
    if (engine::Button* b = _warningButton.Get())
        b->onClick.AddListener(this, &CarIndicatorSwitches::OnWarningButtonClick);
}

void CarIndicatorSwitches::OnStopSimulator() {
    if (engine::Button* b = _leftSwitch.Get()) b->onClick.RemoveListener(this, &CarIndicatorSwitches::OnLeftSwitchClick);
    if (engine::Button* b = _rightSwitch.Get())
        b->onClick.RemoveListener(this, &CarIndicatorSwitches::OnRightSwitchClick);
    if (engine::Button* b = _warningButton.Get())
        b->onClick.RemoveListener(this, &CarIndicatorSwitches::OnWarningButtonClick);
    // Ends the endless blinks and the sound, straightens the stalks and restores the warning
    // sprite, so the next drive starts from None.
    ChangeState(StateKey::None);
}

void CarIndicatorSwitches::OnLeftSwitchClick() { Toggle(StateKey::Left); }
void CarIndicatorSwitches::OnRightSwitchClick() { Toggle(StateKey::Right); }
void CarIndicatorSwitches::OnWarningButtonClick() { Toggle(StateKey::Warning); }

void CarIndicatorSwitches::SignalOn() {
    VibrationManager::Vibrate(0.1f, 0.f);
    Audio().PlaySound(_switchLaneSound);
}

void CarIndicatorSwitches::ChangeState(StateKey state) {
    _currentState = state;
    // Every change starts from the all-off position. Going from Left to Warning, for example,
    // straightens the left stalk and ends its blink, and then both lights start afresh together.
    ResetStatusToDefault();
    switch (state) {
        case StateKey::None: break;
        case StateKey::Left:
            SignalOn();
            Tilt(_leftSwitch.Get(), -kSwitchTilt);
            SwitchLeftLight(true);
            break;
        case StateKey::Right:
            SignalOn();
            Tilt(_rightSwitch.Get(), kSwitchTilt);
            SwitchRightLight(true);
            break;
        case StateKey::Warning:
            SignalOn();
            SwitchLeftLight(true);
            SwitchRightLight(true);
            if (engine::Button* b = _warningButton.Get())
                if (engine::Image* image = b->image()) image->SetSprite(_waringOnSprite);
            break;
    }
}

void CarIndicatorSwitches::ResetStatusToDefault() {
    Audio().Stop(_switchLaneSound);
    _isLeftLightOn = _isRightLightOn = _isWarning = false;
    SwitchLeftLight(false);
    SwitchRightLight(false);
    Tilt(_leftSwitch.Get(), 0.f);
    Tilt(_rightSwitch.Get(), 0.f);
    if (engine::Button* b = _warningButton.Get())
        if (engine::Image* image = b->image()) image->SetSprite(_waringOffSprite);
}

// Serves both sides: `blink` is the caller's own handle, taken by reference so that the new tween
// is stored there.
void CarIndicatorSwitches::SwitchLight(engine::Image* light, engine::TweenHandle& blink, bool isOn,
                                       engine::Component& owner) {
    // Killed before the checks below, so the old blink ends even when the light is missing or is
    // being switched off. Left running, it would go on flipping the light.
    blink.Kill();
    blink = {};
    if (!light) return;
    light->gameObject().SetActive(isOn);
    if (!isOn) return;
    // The callback outlives this call, so it holds a Ref and asks it for the image at each flip
    // instead of keeping the raw pointer.
    engine::Ref<engine::Image> target = light;
    // Both lights start their blink in the same call, so a warning blinks them in step.
    blink = engine::Tweens::DelayedCall(
                &owner, kBlinkSeconds,
                [target] {
                    // The light was switched on above, so the flip at 0.3 s turns it off, the one
                    // at 0.6 s turns it on, and so on.
                    if (engine::Image* l = target.Get()) l->gameObject().SetActive(!l->gameObject().activeSelf());
                },
                true)
                .SetLoops(-1);
}

void CarIndicatorSwitches::SwitchLeftLight(bool isOn) { SwitchLight(_leftLight.Get(), _leftLightAnimTween, isOn, *this); }

void CarIndicatorSwitches::SwitchRightLight(bool isOn) {
    SwitchLight(_rightLight.Get(), _rightLightAnimTween, isOn, *this);
}
