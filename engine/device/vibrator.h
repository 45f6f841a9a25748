#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The phone's vibrator. Headless it records pulses; the desktop front end shows a cue for
// each. A new pulse does not cancel one still running.
class Vibrator {
public:
    struct Pulse {
        std::int64_t milliseconds;
        float startedAt;  // real time
    };

    static Vibrator& Instance();

    bool HasVibrator() const { return hasVibrator_; }
    void SetHasVibrator(bool value) { hasVibrator_ = value; }

    void Vibrate(std::int64_t milliseconds);
    void Cancel();

    // Whether a pulse is running at the given real time.
    bool IsVibrating(float now) const;
    const std::vector<Pulse>& Pulses() const { return pulses_; }
    int CancelCount() const { return cancels_; }
    void ClearRecord();

private:
    bool hasVibrator_ = true;
    std::vector<Pulse> pulses_;
    float cancelledAt_ = -1.f;
    int cancels_ = 0;
};

}  // namespace engine
