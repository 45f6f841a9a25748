/*
 * Keeps timed cues made from the vibrator's pulse record; call Update before Strength, with both
 * on the clock that stamps the pulses.
 */
#include "engine/presenter/vibration_cues.h"

#include <algorithm>
#include <cmath>

#include "engine/device/vibrator.h"

namespace engine {

VibrationCues::VibrationCues(const Vibrator& vibrator) : seen_(vibrator.Pulses().size()) {}

void VibrationCues::Update(const Vibrator& vibrator, float now) {
    const auto& pulses = vibrator.Pulses();
    // A cleared record starts the count again.
    if (pulses.size() < seen_) seen_ = 0;
    for (; seen_ < pulses.size(); ++seen_) {
        const Vibrator::Pulse& p = pulses[seen_];
        // A 50 ms pulse becomes a 0.15 s cue and a 2000 ms pulse a 0.6 s one.
        const float length = std::clamp(static_cast<float>(p.milliseconds) / 1000.f, kShortest, kLongest);
        const float start = std::isfinite(p.startedAt) ? p.startedAt : now;
        ends_.push_back({start, start + length});
    }
    std::erase_if(ends_, [now](const Cue& c) { return !(c.end > now); });
}

float VibrationCues::Strength(float now) const {
    float best = 0.f;
    for (const Cue& c : ends_) {
        if (c.start > now || !(c.end > now)) continue;
        // The largest remaining share wins: a cue from 1.0 to 1.4 gives 0.75 at 1.1.
        best = std::max(best, (c.end - now) / (c.end - c.start));
    }
    return std::clamp(best, 0.f, 1.f);
}

}  // namespace engine
