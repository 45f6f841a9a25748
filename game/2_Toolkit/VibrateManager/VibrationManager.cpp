/*
 * Turns a duration in seconds into whole milliseconds for the device's vibrator, at once or
 * through a delayed call.
 */
#include "2_Toolkit/VibrateManager/VibrationManager.h"

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/device/vibrator.h"
#include "engine/tweens/tweens.h"

namespace {

void Pulse(float second) {
    const float ms = std::round(second * 1000.f);
    engine::Vibrator::Instance().Vibrate(engine::Mathf::ClampToInt(ms));
}

}  // namespace

void VibrationManager::Vibrate(float second, float delay) {
    if (!isVibrateOn) return;
    if (delay > 0.f) {
        // The duration is captured by value because the lambda runs after this call has returned.
        engine::Tweens::DelayedCall(nullptr, delay, [second] { Pulse(second); }, true);
        return;
    }
    Pulse(second);
}

void VibrationManager::StopVibrate() { engine::Vibrator::Instance().Cancel(); }
