/*
 * Tick stamps the steady clock and returns the time since its previous stamp; Wait sleeps from
 * that same stamp, so work done after Tick counts towards the frame's period.
 */
#include "engine/presenter/frame_pacer.h"

#include <thread>

namespace engine {

float FramePacer::Tick() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return kFirstFrame;
    }
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (!(seconds > 0.f)) return 0.f;
    return seconds < kLongestFrame ? seconds : kLongestFrame;
}

void FramePacer::Wait(int targetFrameRate) const {
    // Until the first Tick, last_ holds no real time to count from.
    if (!started_ || targetFrameRate <= 0 || targetFrameRate > kHighestRate) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    std::this_thread::sleep_until(last_ + period);
}

}  // namespace engine
