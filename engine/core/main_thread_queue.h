#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Hands work from any thread (ad, network and audio callbacks) to the main thread. The engine
// drains it once per frame, before Update. Jobs run in the order they were posted.
class MainThreadQueue {
public:
    using Job = std::function<void()>;

    // Safe from any thread. Empty jobs are ignored.
    void Post(Job job);
    // Bound to an object: dropped without running if the object is gone by drain time.
    template <class T>
    void Post(Ref<T> owner, Job job) {
        PostOwned(owner.Id(), std::move(job));
    }

    // Main thread: runs the jobs posted before this call began; jobs they post wait for the
    // next drain. A job that throws is logged at exception level and the rest still run.
    // A Drain from inside a job does nothing. Returns how many jobs ran.
    std::size_t Drain();

    std::size_t PendingCount() const;

    // The process-wide queue; lives until the process ends.
    static MainThreadQueue& Instance();

private:
    struct Entry {
        Job job;
        ObjectId owner;
        bool owned = false;
    };

    void PostOwned(ObjectId owner, Job job);

    mutable std::mutex mutex_;
    std::vector<Entry> pending_;
    std::atomic<bool> draining_{false};
};

}  // namespace engine
