/*
 * Collects jobs under a mutex and runs them in batches on the draining thread. Drain swaps the
 * whole pending list out and releases the lock before running anything, so a job can post again
 * without deadlock.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>

#include "engine/platform/log.h"

namespace engine {

void MainThreadQueue::Post(Job job) {
    if (!job) return;
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(job), {}, false});
}

void MainThreadQueue::PostOwned(ObjectId owner, Job job) {
    if (!job) return;
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(job), owner, true});
}

std::size_t MainThreadQueue::Drain() {
    if (draining_.exchange(true)) return 0;
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    std::size_t ran = 0;
    for (Entry& entry : batch) {
        // Checked just before each job, so an owner destroyed by an earlier job in the batch
        // counts as gone.
        if (entry.owned && !Object::Resolve(entry.owner)) continue;
        try {
            entry.job();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("A main-thread job threw an unknown exception");
        }
        // Jobs that threw are counted, dropped ones are not.
        ++ran;
    }
    draining_.store(false);
    return ran;
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

MainThreadQueue& MainThreadQueue::Instance() {
    // Never deleted, so threads still posting during process exit find a live queue.
    static MainThreadQueue* queue = new MainThreadQueue;
    return *queue;
}

}  // namespace engine
