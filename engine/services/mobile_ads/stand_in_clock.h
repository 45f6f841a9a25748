#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;

// Schedules the answers of the ad stand-ins on the engine's main loop: after a number of
// frames, or after real (unscaled) seconds of frame time. Due jobs run at the start of a
// frame (the engine's input phase), never inside the call that scheduled them. Jobs that are
// still pending when the clock is destroyed are dropped.
class StandInClock {
public:
    using Job = std::function<void()>;

    explicit StandInClock(Engine& engine);
    ~StandInClock();
    StandInClock(const StandInClock&) = delete;
    StandInClock& operator=(const StandInClock&) = delete;

    // At the start of the `frames`-th next frame (at least 1). Returns an id for Cancel.
    int AfterFrames(int frames, Job job);
    // At the start of the first frame by which `seconds` of real frame time have passed since
    // this call (NaN and negatives count as 0; at least the next frame).
    int AfterRealSeconds(double seconds, Job job);
    void Cancel(int id);
    void CancelAll();
    std::size_t PendingCount() const { return jobs_.size(); }

private:
    struct Entry {
        int id;
        int addedInFrame;
        int framesLeft;
        double secondsLeft;
        bool timed;
        Job job;
    };

    int Add(Entry entry);
    void OnFrame();

    Engine& engine_;
    int hook_ = 0;
    int nextId_ = 1;
    std::vector<Entry> jobs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
