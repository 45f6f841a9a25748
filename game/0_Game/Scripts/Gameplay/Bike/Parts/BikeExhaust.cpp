/*
 * Plays the spark rhythm: each call adds the frame's time to a timer, and when the current wait is
 * over it plays the sound, switches the object on and schedules its switch-off. The accelerate
 * state makes the calls, so the rhythm runs on while this object is switched off between flashes.
 */
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeExhaust.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

void BikeExhaust::Update_PlaySparkFx() {
    if (_beats.empty()) {
        if (!_warnedNoBeats) engine::Log::Warning("BikeExhaust: no beats set; the exhaust gives no sparks");
        _warnedNoBeats = true;
        return;
    }
    _cooldownTimer += engine::Time::deltaTime();
    // The index only ever holds a position of the list, but the list is template data.
    if (_beatIndex < 0 || static_cast<std::size_t>(_beatIndex) >= _beats.size()) _beatIndex = 0;
    if (_cooldownTimer < _beats[static_cast<std::size_t>(_beatIndex)]) return;
    _beatIndex += 1;
    if (static_cast<std::size_t>(_beatIndex) >= _beats.size()) _beatIndex = 0;
    PlaySound(Sounds::ExhaustSpark);
    // Time beyond the wait is dropped: a wait of 0.15 s that ends at 0.16 s does not shorten the
    // next one.
    _cooldownTimer = 0.f;
    gameObject().SetActive(true);
    // The call holds a Ref and not a bare pointer, so it does nothing if the exhaust is destroyed
    // during the flash.
    engine::Tweens::DelayedCall(this, kFlashSeconds, [self = engine::Ref<BikeExhaust>(this)] {
        if (BikeExhaust* exhaust = self.Get()) exhaust->SwitchOff();
    }, true);
}

void BikeExhaust::SwitchOff() { gameObject().SetActive(false); }
