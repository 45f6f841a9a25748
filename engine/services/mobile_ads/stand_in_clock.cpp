/*
 * Keeps pending jobs in a list and, from a single hook in the engine's input phase, counts them
 * down and runs those that are due. The two scheduling methods fill an Entry and hand it to Add,
 * which stamps it with an id and the current frame. OnFrame takes the due jobs out of the list
 * before running them, so a job may change the list freely.
 */
#include "engine/services/mobile_ads/stand_in_clock.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {

StandInClock::StandInClock(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { OnFrame(); });
}

StandInClock::~StandInClock() {
    *alive_ = false;
    engine_.RemoveFrameHook(hook_);
}

int StandInClock::Add(Entry entry) {
    // An empty job is not queued. Ids start at 1, so 0 never names an entry.
    if (!entry.job) return 0;
    entry.id = nextId_++;
    entry.addedInFrame = engine_.time().frameCount;
    const int id = entry.id;
    jobs_.push_back(std::move(entry));
    return id;
}

int StandInClock::AfterFrames(int frames, Job job) { return Add({0, 0, std::max(frames, 1), 0.0, false, std::move(job)}); }

int StandInClock::AfterRealSeconds(double seconds, Job job) {
    if (!(seconds > 0.0)) seconds = 0.0;  // also NaN
    return Add({0, 0, 1, seconds, true, std::move(job)});
}

void StandInClock::Cancel(int id) {
    std::erase_if(jobs_, [id](const Entry& e) { return e.id == id; });
}

void StandInClock::CancelAll() { jobs_.clear(); }

void StandInClock::OnFrame() {
    if (jobs_.empty()) return;
    const double elapsed = engine_.time().unscaledDeltaTime;
    const int frame = engine_.time().frameCount;
    std::vector<Job> due;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->addedInFrame == frame) {  // scheduled earlier in this frame: counts from the next
            ++it;
            continue;
        }
        bool ready;
        if (it->timed) {
            it->secondsLeft -= elapsed;
            // The margin absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16,
            // which would otherwise cost one more frame.
            ready = it->secondsLeft <= 1e-9;
        } else {
            ready = --it->framesLeft <= 0;
        }
        if (ready) {
            due.push_back(std::move(it->job));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    // Jobs may schedule more jobs (they wait for a later frame) or destroy this clock.
    const std::shared_ptr<bool> alive = alive_;
    for (Job& job : due) {
        // The local copy keeps the flag readable after a job has destroyed the clock; the
        // remaining due jobs are then dropped.
        if (!*alive) return;
        try {
            job();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("An ad stand-in job threw an unknown exception");
        }
    }
}

}  // namespace engine
