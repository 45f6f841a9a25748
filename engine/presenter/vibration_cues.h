#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Vibrator;

// Turns the vibrator's pulses into short visual cues: each new pulse lights a cue for its own
// length, held between kShortest and kLongest seconds so that a 50 ms tap is still seen and a
// long buzz does not hide the screen.
class VibrationCues {
public:
    // Pulses already recorded (an earlier run of the engine) are history and show no cue.
    explicit VibrationCues(const Vibrator& vibrator);
    // Picks up pulses started since the last call; `now` is the engine's real time.
    void Update(const Vibrator& vibrator, float now);
    // 0 when no cue shows, else how much of the newest cue is left (1 just started).
    float Strength(float now) const;
    int CueCount() const { return static_cast<int>(ends_.size()); }

    static constexpr float kShortest = 0.15f;
    static constexpr float kLongest = 0.6f;

private:
    struct Cue {
        float start;
        float end;
    };
    std::size_t seen_ = 0;
    std::vector<Cue> ends_;
};

}  // namespace engine
