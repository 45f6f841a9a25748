#include "engine/tasks/scheduler.h"

#include <cmath>
#include <utility>

#include "engine/tasks/task_log.h"

namespace engine {
namespace {

thread_local TaskScheduler* g_current = nullptr;

// Frame times are floats summed in double; a little slack keeps a 0.1 s wait from missing
// the tenth 0.01 s frame by a rounding error.
constexpr double kTimeSlack = 1e-6;

// Outside a tick the list is compacted only once many waits went away.
constexpr std::size_t kCompactMinimum = 64;

double FrameDelta(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0; }

class CurrentGuard {
public:
    explicit CurrentGuard(TaskScheduler* scheduler) : previous_(g_current) { g_current = scheduler; }
    ~CurrentGuard() { g_current = previous_; }
    CurrentGuard(const CurrentGuard&) = delete;
    CurrentGuard& operator=(const CurrentGuard&) = delete;

private:
    TaskScheduler* previous_;
};

class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

namespace detail {

WaitNode::~WaitNode() {
    if (parked_) scheduler_->Deregister(*this);
}

bool WaitNode::Prepare() {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) {
        LogTaskError("a wait was started with no task scheduler current; it ends as cancelled");
        outcome_ = WaitOutcome::Cancelled;
        return false;
    }
    if (scheduler->shuttingDown_) {
        outcome_ = WaitOutcome::Cancelled;
        return false;
    }
    scheduler_ = scheduler;
    outcome_ = WaitOutcome::Pending;
    return true;
}

void WaitNode::Park(WaitKind kind, double seconds, const CancelState* cancel, std::coroutine_handle<> handle) {
    handle_ = handle;
    scheduler_->Register(*this, kind, seconds, cancel);
}

bool WaitNode::ParkNow(WaitKind kind, std::coroutine_handle<> handle) {
    if (!Prepare()) return false;
    Park(kind, 0.0, nullptr, handle);
    return true;
}

}  // namespace detail

using detail::WaitKind;
using detail::WaitOutcome;

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

TaskScheduler::Scope::Scope(TaskScheduler& scheduler) : previous_(g_current) { g_current = &scheduler; }

TaskScheduler::Scope::~Scope() { g_current = previous_; }

void TaskScheduler::BeginFrame() {
    if (ticking_ || shuttingDown_) {
        detail::LogTaskError("TaskScheduler::BeginFrame was called while routines were being resumed; ignored");
        return;
    }
    ++frame_;
    frameBegun_ = true;
}

void TaskScheduler::Register(detail::WaitNode& node, WaitKind kind, double seconds, const detail::CancelState* cancel) {
    double due = 0.0;
    if (kind == WaitKind::ScaledTime) due = scaledNow_ + seconds;
    if (kind == WaitKind::RealTime) due = realNow_ + seconds;
    entries_.push_back({&node, cancel, due, frame_, kind});
    node.index_ = entries_.size() - 1;
    node.parked_ = true;
}

void TaskScheduler::Deregister(detail::WaitNode& node) {
    entries_[node.index_].node = nullptr;
    node.parked_ = false;
    ++tombstones_;
    if (!ticking_ && !shuttingDown_ && tombstones_ >= kCompactMinimum && tombstones_ * 2 >= entries_.size()) Compact();
}

void TaskScheduler::Keep(std::size_t from, std::size_t to) {
    if (from == to) return;
    entries_[to] = entries_[from];
    entries_[to].node->index_ = to;
    entries_[from].node = nullptr;
}

void TaskScheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].node) Keep(i, kept++);
    entries_.resize(kept);
    tombstones_ = 0;
}

WaitOutcome TaskScheduler::Check(std::size_t index, const Entry& entry) {
    if (entry.cancel && entry.cancel->cancelled) return WaitOutcome::Cancelled;
    switch (entry.kind) {
        case WaitKind::NextFrame:
            return WaitOutcome::Ready;
        case WaitKind::ScaledTime:
            return entry.due <= scaledNow_ + kTimeSlack ? WaitOutcome::Ready : WaitOutcome::Pending;
        case WaitKind::RealTime:
            return entry.due <= realNow_ + kTimeSlack ? WaitOutcome::Ready : WaitOutcome::Pending;
        case WaitKind::Abandoned:
            return WaitOutcome::Cancelled;
        case WaitKind::Until:
            break;
    }
    // The condition is user code: it may end its own wait (destroying the node and the
    // function being run), so it runs from a local and is put back only if the wait is
    // still there.
    auto* poll = static_cast<detail::PollNode*>(entry.node);
    std::function<bool()> condition = std::move(poll->predicate_);
    bool holds = true;
    std::exception_ptr error;
    try {
        holds = condition ? condition() : true;
    } catch (...) {
        error = std::current_exception();
    }
    if (entries_[index].node != poll) return WaitOutcome::Pending;
    poll->predicate_ = std::move(condition);
    if (error) {
        poll->error_ = error;
        return WaitOutcome::Ready;
    }
    return holds ? WaitOutcome::Ready : WaitOutcome::Pending;
}

void TaskScheduler::Tick(float scaledDelta, float unscaledDelta) {
    if (ticking_ || shuttingDown_) {
        detail::LogTaskError("TaskScheduler::Tick was called while routines were being resumed; ignored");
        return;
    }
    FlagGuard ticking(ticking_);
    CurrentGuard current(this);
    if (!frameBegun_) ++frame_;
    frameBegun_ = false;
    const double scaled = FrameDelta(scaledDelta);
    const double real = FrameDelta(unscaledDelta);
    scaledNow_ += scaled;
    realNow_ += real;

    // Entries are visited once, in order; those that stay are packed to the front as we go.
    // Waits that go away meanwhile leave tombstones; waits started meanwhile are appended
    // past `started` and not looked at until the next tick.
    const std::size_t started = entries_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < started; ++i) {
        const Entry entry = entries_[i];
        if (!entry.node) {
            --tombstones_;
            continue;
        }
        WaitOutcome outcome = WaitOutcome::Pending;
        if (entry.frame < frame_) {
            outcome = Check(i, entry);
            if (!entries_[i].node) {  // its condition ended it
                --tombstones_;
                continue;
            }
        } else if (entry.kind == WaitKind::ScaledTime) {
            entries_[i].due += scaled;  // started this frame: counts from this frame's time
        } else if (entry.kind == WaitKind::RealTime) {
            entries_[i].due += real;
        }
        if (outcome == WaitOutcome::Pending) {
            Keep(i, kept++);
            continue;
        }
        entries_[i].node = nullptr;
        entry.node->parked_ = false;
        entry.node->outcome_ = outcome;
        entry.node->handle_.resume();
    }
    for (std::size_t i = started; i < entries_.size(); ++i) {
        if (!entries_[i].node) {
            --tombstones_;
            continue;
        }
        Keep(i, kept++);
    }
    entries_.resize(kept);
    if (tombstones_ != 0) Compact();  // waits that went away behind the packing point
}

void TaskScheduler::Shutdown() {
    shuttingDown_ = true;
    CurrentGuard current(this);
    // Nothing can park any more, so this ends once every routine has unwound.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry entry = entries_[i];
        if (!entry.node) continue;
        entries_[i].node = nullptr;
        entry.node->parked_ = false;
        entry.node->outcome_ = WaitOutcome::Cancelled;
        entry.node->handle_.resume();
    }
    entries_.clear();
    tombstones_ = 0;
}

}  // namespace engine
