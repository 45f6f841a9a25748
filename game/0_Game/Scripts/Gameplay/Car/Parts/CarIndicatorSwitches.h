#pragma once

#include "0_Game/Scripts/Gameplay/Car/Parts/CarPart.h"
#include "engine/assets/sprite.h"
#include "engine/audio/sound_asset.h"
#include "engine/tweens/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// The left and right indicator stalks and the warning button, with their blinking lights.
// One of them is on at a time; tapping the one that is on turns everything off.
class CarIndicatorSwitches : public CarPart {
    VS_CLASS(CarIndicatorSwitches)

public:
    enum class StateKey { None = 0, Left = 1, Right = 2, Warning = 3 };

    static constexpr float kSwitchTilt = 24.f;     // degrees a stalk turns when set
    static constexpr float kBlinkSeconds = 0.3f;   // real time a light stays on, then off

    engine::Ref<engine::Button> _leftSwitch;
    engine::Ref<engine::Button> _rightSwitch;
    engine::Ref<engine::Button> _warningButton;
    engine::SpritePtr _waringOnSprite;
    engine::SpritePtr _waringOffSprite;
    engine::Ref<engine::Image> _leftLight;
    engine::Ref<engine::Image> _rightLight;
    engine::SoundAssetPtr _switchLaneSound;

    void Init(CarController*) override {}
    void OnStartSimulator() override;
    void OnStopSimulator() override;

    void ChangeState(StateKey state);
    StateKey CurrentState() const { return _currentState; }

private:
    void OnLeftSwitchClick();
    void OnRightSwitchClick();
    void OnWarningButtonClick();
    void ResetStatusToDefault();
    void SwitchLeftLight(bool isOn);
    void SwitchRightLight(bool isOn);
    static void SwitchLight(engine::Image* light, engine::TweenHandle& blink, bool isOn, engine::Component& owner);
    void Toggle(StateKey state) { ChangeState(_currentState == state ? StateKey::None : state); }
    void SignalOn();

    engine::TweenHandle _leftLightAnimTween;
    engine::TweenHandle _rightLightAnimTween;
    bool _isLeftLightOn = false;
    bool _isRightLightOn = false;
    bool _isWarning = false;
    StateKey _currentState = StateKey::None;
};
