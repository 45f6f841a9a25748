#pragma once

#include <chrono>

namespace engine {

// Measures real frame time and holds frames to the engine's target frame rate.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Real seconds since the previous call; the first call gives one 60th of a second.
    // Long stalls (a dragged window, a debugger) are cut to a quarter of a second.
    float Tick();
    // Sleeps until 1 / targetFrameRate seconds have passed since the last Tick. Rates of 0 or
    // less (the engine's "as fast as possible") and absurd rates do not wait.
    void Wait(int targetFrameRate) const;

    static constexpr float kFirstFrame = 1.f / 60.f;
    static constexpr float kLongestFrame = 0.25f;
    static constexpr int kHighestRate = 1000;

private:
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
