#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/tasks/cancellation.h"

namespace engine {

class TaskScheduler;

namespace detail {

enum class WaitKind : std::uint8_t { NextFrame, ScaledTime, RealTime, Until, Abandoned };
enum class WaitOutcome : std::uint8_t { Pending, Ready, Cancelled };

// Base of every awaiter that parks a coroutine in a scheduler. It lives in the awaiting
// coroutine's frame and deregisters in its destructor, so destroying a suspended frame
// leaves nothing behind for the scheduler to resume.
class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode();

protected:
    // Picks the current scheduler. False when there is none (logged) or it is shutting
    // down: the wait is then over at once, as cancelled.
    bool Prepare();
    // Registers with the scheduler picked by Prepare.
    void Park(WaitKind kind, double seconds, const CancelState* cancel, std::coroutine_handle<> handle);
    // Prepare and Park in one, for waits started outside an await (an abandoned task).
    bool ParkNow(WaitKind kind, std::coroutine_handle<> handle);

    WaitOutcome outcome_ = WaitOutcome::Pending;
    std::coroutine_handle<> handle_;  // the routine to resume

private:
    friend class engine::TaskScheduler;
    TaskScheduler* scheduler_ = nullptr;  // picked by Prepare
    std::size_t index_ = 0;               // slot in the scheduler's wait list
    bool parked_ = false;
};

// A wait on a condition the scheduler polls once per tick. A throwing condition ends the
// wait; the error is rethrown in the awaiting routine.
class PollNode : public WaitNode {
protected:
    std::function<bool()> predicate_;
    std::exception_ptr error_;

private:
    friend class engine::TaskScheduler;
};

}  // namespace detail

// Resumes suspended routines once per frame. The engine owns one and ticks it after the
// per-frame updates; tests make their own and tick it with made-up frame times.
//
// A frame starts at BeginFrame, or at Tick when BeginFrame was not called since the last
// Tick. A Tick resumes, in the order they started waiting, every wait started before the
// current frame began that is now due: next-frame waits, time waits whose time has come,
// conditions that now hold (checked once per Tick) and waits whose token was cancelled
// (they resume with OperationCanceled). So every wait, even one of 0 seconds, lasts until
// at least the next frame's Tick. A time wait started during a frame before its Tick counts
// from that Tick's time, the time of the frame it started in.
class TaskScheduler {
public:
    TaskScheduler();
    // Ends every pending wait as cancelled (so forgotten routines unwind and free
    // themselves); waits started meanwhile are cancelled at once.
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler new waits go to, or null. Set by Scope; a ticking scheduler is current
    // while it runs routines.
    static TaskScheduler* Current();

    // Makes a scheduler current for its lifetime, then restores the previous one.
    class Scope {
    public:
        explicit Scope(TaskScheduler& scheduler);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TaskScheduler* previous_;
    };

    // Marks the start of a frame: waits started from now on wait for the next frame.
    void BeginFrame();
    // Advances the clocks (negative or non-finite deltas count as 0), then resumes what is
    // due. Calling it from a routine it is resuming is refused (logged).
    void Tick(float scaledDelta, float unscaledDelta);

    double ScaledTime() const { return scaledNow_; }
    double RealTime() const { return realNow_; }
    // Waits parked right now.
    std::size_t PendingCount() const { return entries_.size() - tombstones_; }

private:
    friend class detail::WaitNode;

    struct Entry {
        detail::WaitNode* node;             // null: the wait went away (a tombstone)
        const detail::CancelState* cancel;  // null: cannot be cancelled
        double due;                         // time waits: clock reading when due
        std::uint64_t frame;                // frame it started in
        detail::WaitKind kind;
    };

    void Register(detail::WaitNode& node, detail::WaitKind kind, double seconds,
                  const detail::CancelState* cancel);
    void Deregister(detail::WaitNode& node);
    // Evaluates whether an entry is over; may run a condition, which may change entries_.
    detail::WaitOutcome Check(std::size_t index, const Entry& entry);
    void Keep(std::size_t from, std::size_t to);
    void Compact();
    void Shutdown();

    std::vector<Entry> entries_;
    std::size_t tombstones_ = 0;
    double scaledNow_ = 0.0;
    double realNow_ = 0.0;
    std::uint64_t frame_ = 0;
    bool frameBegun_ = false;
    bool ticking_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
