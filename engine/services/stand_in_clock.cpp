#include "engine/services/stand_in_clock.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {

struct StandInClock::Timeline {
    struct Entry {
        int id;
        const void* owner;
        std::weak_ptr<int> ownerAlive;
        int addedInFrame;
        int framesLeft;
        double secondsLeft;
        bool timed;
        Job job;
    };
    std::vector<Entry> jobs;
    int nextId = 1;
};

namespace {

// Owns the engine's timeline and its one frame hook; clocks reach it weakly, so a clock that
// outlives it (services go in any order at shutdown) simply has nothing left to cancel.
class StandInTimelineService final : public EngineService {
public:
    explicit StandInTimelineService(Engine& engine)
        : engine_(engine), hook_(engine.AddFrameHook(FramePhase::Input, [this] { OnFrame(); })) {}

    std::shared_ptr<StandInClock::Timeline> timeline = std::make_shared<StandInClock::Timeline>();

private:
    void OnFrame();

    Engine& engine_;
    FrameHook hook_;
};

void StandInTimelineService::OnFrame() {
    auto& jobs = timeline->jobs;
    if (jobs.empty()) return;
    const double elapsed = engine_.time().unscaledDeltaTime;
    const int frame = engine_.time().frameCount;
    std::vector<StandInClock::Timeline::Entry> due;
    for (auto it = jobs.begin(); it != jobs.end();) {
        if (it->addedInFrame == frame) {  // scheduled earlier in this frame: counts from the next
            ++it;
            continue;
        }
        bool ready;
        if (it->timed) {
            it->secondsLeft -= elapsed;
            ready = it->secondsLeft <= 1e-9;
        } else {
            ready = --it->framesLeft <= 0;
        }
        if (ready) {
            due.push_back(std::move(*it));
            it = jobs.erase(it);
        } else {
            ++it;
        }
    }
    // A job may schedule more (they wait for a later frame) or destroy a stand-in, whose
    // remaining answers are then dropped.
    for (auto& entry : due) {
        if (entry.ownerAlive.expired()) continue;
        try {
            entry.job();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("A service stand-in's answer threw an unknown exception");
        }
    }
}

}  // namespace

StandInClock::StandInClock(Engine& engine)
    : engine_(engine), timeline_(engine.Service<StandInTimelineService>().timeline) {}

StandInClock::~StandInClock() { CancelAll(); }

int StandInClock::Add(int frames, double seconds, bool timed, Job job) {
    const std::shared_ptr<Timeline> timeline = timeline_.lock();
    if (!job || !timeline) return 0;  // no timeline: the engine is shutting down
    const int id = timeline->nextId++;
    timeline->jobs.push_back(
        {id, owner_.get(), owner_, engine_.time().frameCount, frames, seconds, timed, std::move(job)});
    return id;
}

int StandInClock::AfterFrames(int frames, Job job) { return Add(std::max(frames, 1), 0.0, false, std::move(job)); }

int StandInClock::AfterRealSeconds(double seconds, Job job) {
    if (!(seconds > 0.0)) seconds = 0.0;  // also NaN
    return Add(1, seconds, true, std::move(job));
}

void StandInClock::Cancel(int id) {
    if (const std::shared_ptr<Timeline> timeline = timeline_.lock())
        std::erase_if(timeline->jobs, [&](const Timeline::Entry& e) { return e.id == id && e.owner == owner_.get(); });
}

void StandInClock::CancelAll() {
    if (const std::shared_ptr<Timeline> timeline = timeline_.lock())
        std::erase_if(timeline->jobs, [&](const Timeline::Entry& e) { return e.owner == owner_.get(); });
}

std::size_t StandInClock::PendingCount() const {
    const std::shared_ptr<Timeline> timeline = timeline_.lock();
    if (!timeline) return 0;
    return static_cast<std::size_t>(std::count_if(timeline->jobs.begin(), timeline->jobs.end(),
                                                  [&](const Timeline::Entry& e) { return e.owner == owner_.get(); }));
}

}  // namespace engine
