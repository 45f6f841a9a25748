#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Engine;

// How every outside-service stand-in answers later on the engine's main loop: after a number
// of frames, or after real (unscaled) seconds of frame time. One timeline per engine runs the
// due answers of all stand-ins at the start of a frame (the input phase), in the order they
// were scheduled, never inside the call that scheduled them. Each stand-in holds its own
// StandInClock: what it still owes is dropped when the clock is destroyed (or the engine
// goes), never run.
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
    std::size_t PendingCount() const;

    struct Timeline;  // the engine's shared schedule (stand_in_clock.cpp)

private:
    int Add(int frames, double seconds, bool timed, Job job);

    Engine& engine_;
    std::weak_ptr<Timeline> timeline_;
    std::shared_ptr<int> owner_ = std::make_shared<int>(0);  // identity; expires with the clock
};

}  // namespace engine
