/*
 * Records vibration pulses with their start times and works out from them, on demand, whether one
 * is running.
 */
#include "engine/device/vibrator.h"

#include "engine/core/engine.h"
#include "engine/platform/observations.h"

namespace engine {
namespace {

float Now() {
    Engine* e = Engine::TryCurrent();
    // Without a current engine, pulses and cancels are stamped 0.
    return e ? e->time().unscaledTime : 0.f;
}

}  // namespace

Vibrator& Vibrator::Instance() {
    static Vibrator vibrator;
    return vibrator;
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    if (!hasVibrator_ || milliseconds <= 0) return;
    pulses_.push_back({milliseconds, Now()});
    Observations::Emit("vibration", {{"ms", milliseconds}});
}

void Vibrator::Cancel() {
    if (!hasVibrator_) return;
    ++cancels_;
    Observations::Emit("vibration_stop");
    cancelledAt_ = Now();
}

bool Vibrator::IsVibrating(float now) const {
    for (const Pulse& p : pulses_) {
        // A 500 ms pulse started at 2.0 runs until just before 2.5; a Cancel at 2.2 silences it,
        // as 2.0 is not after 2.2.
        const float end = p.startedAt + static_cast<float>(p.milliseconds) / 1000.f;
        if (p.startedAt <= now && now < end && p.startedAt > cancelledAt_) return true;
    }
    return false;
}

void Vibrator::ClearRecord() {
    pulses_.clear();
    cancels_ = 0;
    // Below zero, so a pulse started at time 0 still counts as running.
    cancelledAt_ = -1.f;
}

}  // namespace engine
