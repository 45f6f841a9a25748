#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/waits.h"

// Frame-driven routines as C++20 coroutines.
//
//   Task<int> CountDown(int from) {
//       for (int i = from; i > 0; --i) co_await WaitSeconds(1.f);
//       co_return from;
//   }
//
// A Task starts running at the call and runs until its first suspension. The Task object
// owns the coroutine: destroying it while the coroutine is suspended stops the coroutine
// there (its frame, and every task it owns, is destroyed; nothing is resumed later).
// Destroying it while the coroutine is running (the routine stops itself, directly or via
// its component) lets it run on to its next await, where it stops.
//
// Rules for writing routines (the compiler will not catch all of these):
// - Coroutine lambdas must not capture: the captures live in the lambda object, which is
//   usually gone while the routine is suspended. Pass what they need as parameters.
// - Take parameters by value, not by reference or view: the caller's objects may be gone
//   by the time the routine resumes.
// - GCC 12 destroys a lambda or a brace-built aggregate (`Settings{...}`) twice when it is
//   made inside a co_await expression, so what it holds by value is freed twice. Make such
//   objects in a named local first, then await. WaitUntil refuses them at compile time.
// - A routine can await only Tasks and the waits of waits.h.
namespace engine {

template <class T = void>
class Task;
class RoutineSet;

namespace detail {

enum class TaskState : std::uint8_t { Running, Succeeded, Cancelled, Faulted };

class TaskAwaiterBase;
class TaskPromiseBase;

template <class>
inline constexpr bool kAlwaysFalse = false;

// Frees a task's coroutine now, or at its next suspension when it is running.
void ReleaseTask(TaskPromiseBase& promise, std::coroutine_handle<> handle) noexcept;
// False when refused (another routine awaits the task).
bool ForgetTask(TaskPromiseBase& promise, std::coroutine_handle<> handle) noexcept;
// Logs a faulted task's error (not a cancellation).
void ReportTaskError(const TaskPromiseBase& promise) noexcept;

struct FinalAwaiter {
    TaskPromiseBase* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) const noexcept;
    void await_resume() const noexcept {}
};

// A wait in the scheduler (next frame or time).
class ParkedWait : public WaitNode {
public:
    ParkedWait(TaskPromiseBase& promise, WaitKind kind, double seconds, CancellationToken token)
        : promise_(&promise), token_(std::move(token)), seconds_(seconds), kind_(kind) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    TaskPromiseBase* promise_;
    CancellationToken token_;
    double seconds_;
    WaitKind kind_;
};

// A condition the scheduler polls.
class ConditionAwaiter : public PollNode {
public:
    ConditionAwaiter(TaskPromiseBase& promise, ConditionWait wait) : promise_(&promise), token_(std::move(wait.token)) {
        predicate_ = std::move(wait.condition);
    }
    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    TaskPromiseBase* promise_;
    CancellationToken token_;
};

// Awaits another task. If that task's coroutine is destroyed before it finishes, the
// awaiting routine resumes at the next tick with OperationCanceled.
class TaskAwaiterBase : public WaitNode {
public:
    TaskAwaiterBase(TaskPromiseBase& parent, TaskPromiseBase* child) : parent_(&parent), child_(child) {}
    ~TaskAwaiterBase() { Unlink(); }

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);

    // Called by the awaited task: it finished, or its coroutine is being destroyed.
    void ResumeFromChild() noexcept;
    void Abandon() noexcept;

protected:
    void Unlink() noexcept;
    // Marks the parent running again; throws if this await failed before reaching the task.
    void BeginResume();

    TaskPromiseBase* parent_;
    TaskPromiseBase* child_;
    bool linked_ = false;
};

class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase();

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return FinalAwaiter{this}; }
    void unhandled_exception() noexcept;

    ParkedWait await_transform(NextFrameWait wait) {
        return ParkedWait(*this, WaitKind::NextFrame, 0.0, std::move(wait.token));
    }
    ParkedWait await_transform(DelayWait wait) {
        return ParkedWait(*this, wait.real ? WaitKind::RealTime : WaitKind::ScaledTime, wait.seconds,
                          std::move(wait.token));
    }
    ConditionAwaiter await_transform(ConditionWait wait) { return ConditionAwaiter(*this, std::move(wait)); }
    template <class U>
    auto await_transform(Task<U>&& task);
    template <class U>
    auto await_transform(Task<U>& task);
    template <class A>
    void await_transform(A&&) {
        static_assert(kAlwaysFalse<A>, "a Task can await only Tasks and the waits of engine/tasks/waits.h");
    }

    bool IsDone() const { return state_ != TaskState::Running; }
    TaskState State() const { return state_; }
    const std::exception_ptr& Error() const { return error_; }

protected:
    void Succeed() { state_ = TaskState::Succeeded; }

private:
    friend struct FinalAwaiter;
    friend class ParkedWait;
    friend class ConditionAwaiter;
    friend class TaskAwaiterBase;
    friend class engine::RoutineSet;
    friend void ReleaseTask(TaskPromiseBase&, std::coroutine_handle<>) noexcept;
    friend bool ForgetTask(TaskPromiseBase&, std::coroutine_handle<>) noexcept;
    friend void ReportTaskError(const TaskPromiseBase&) noexcept;

    void Finish(std::coroutine_handle<> self) noexcept;

    TaskAwaiterBase* awaiter_ = nullptr;  // the routine awaiting this task, if any
    std::exception_ptr error_;
    TaskState state_ = TaskState::Running;
    bool running_ = true;         // executing now, not suspended (it starts eagerly)
    bool stopped_ = false;        // owner let go while it was running: end at next suspension
    bool detached_ = false;       // forgotten: frees itself when it finishes
    bool reportErrors_ = false;   // nobody awaits it: log its error when it finishes
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    void return_value(T value) {
        value_.emplace(std::move(value));
        Succeed();
    }
    std::optional<T>& Value() { return value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() { Succeed(); }
};

template <class U, bool Owning>
class TaskAwaiter : public TaskAwaiterBase {
public:
    TaskAwaiter(TaskPromiseBase& parent, Task<U>&& task) requires Owning
        : TaskAwaiterBase(parent, task.Promise()), task_(std::move(task)) {}
    TaskAwaiter(TaskPromiseBase& parent, Task<U>& task) requires(!Owning)
        : TaskAwaiterBase(parent, task.Promise()) {}
    // Unlinks before an owned task dies, so its frame does not see this awaiter.
    ~TaskAwaiter() { Unlink(); }

    U await_resume() {
        BeginResume();
        auto* child = static_cast<TaskPromise<U>*>(child_);
        if (child->State() != TaskState::Succeeded) std::rethrow_exception(child->Error());
        if constexpr (!std::is_void_v<U>) {
            if constexpr (Owning)
                return std::move(*child->Value());
            else
                return *child->Value();
        }
    }

private:
    struct Empty {};
    [[no_unique_address]] std::conditional_t<Owning, Task<U>, Empty> task_;
};

}  // namespace detail

// A routine's handle and result. Move-only. `co_await task` gives the result or rethrows
// the task's error; awaiting a finished task continues at once. Awaiting an lvalue task
// copies the result, awaiting std::move(task) moves it. One routine at a time may await a
// task; a second concurrent await is refused (logged) and throws OperationCanceled.
// An empty task (default, moved-from or forgotten) reads as done and cancelled.
template <class T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Task results are values");

public:
    using promise_type = detail::TaskPromise<T>;

    Task() noexcept = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    // Finished in any way: succeeded, faulted or cancelled.
    bool IsDone() const noexcept { return !handle_ || handle_.promise().IsDone(); }
    bool IsSucceeded() const noexcept { return handle_ && State() == detail::TaskState::Succeeded; }
    bool IsCancelled() const noexcept { return !handle_ || State() == detail::TaskState::Cancelled; }
    bool IsFaulted() const noexcept { return handle_ && State() == detail::TaskState::Faulted; }
    // The error a faulted or cancelled task ended with; null otherwise.
    std::exception_ptr Error() const noexcept { return handle_ ? handle_.promise().Error() : nullptr; }

    // For code outside routines: the result of a finished task; rethrows its error.
    // Throws std::logic_error while it is still running.
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U& GetResult() const {
        CheckResult();
        return *handle_.promise().Value();
    }
    void GetResult() const
        requires std::is_void_v<T>
    {
        CheckResult();
    }

    // Lets the routine run on by itself; it frees itself when it finishes. An error other
    // than cancellation is then logged. Refused (logged) while another routine awaits it.
    void Forget() noexcept {
        if (handle_ && detail::ForgetTask(handle_.promise(), handle_)) handle_ = {};
    }

private:
    friend promise_type;
    friend class RoutineSet;
    template <class, bool>
    friend class detail::TaskAwaiter;

    explicit Task(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}

    detail::TaskState State() const noexcept { return handle_.promise().State(); }
    void CheckResult() const {
        if (!IsDone()) throw std::logic_error("Task::GetResult called before the task finished");
        if (!handle_) throw OperationCanceled();
        if (!IsSucceeded()) std::rethrow_exception(Error());
    }
    detail::TaskPromiseBase* Promise() const noexcept { return handle_ ? &handle_.promise() : nullptr; }
    void Release() noexcept {
        if (handle_) detail::ReleaseTask(handle_.promise(), handle_);
        handle_ = {};
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

template <class U>
auto TaskPromiseBase::await_transform(Task<U>&& task) {
    return TaskAwaiter<U, true>(*this, std::move(task));
}

template <class U>
auto TaskPromiseBase::await_transform(Task<U>& task) {
    return TaskAwaiter<U, false>(*this, task);
}

}  // namespace detail

}  // namespace engine
