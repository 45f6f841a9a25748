/*
 * Drives the suspension, resumption and end of task coroutines. An awaiter first decides whether
 * to suspend; on suspension it clears running_ and then parks in the scheduler or links itself to
 * the awaited task, and on resumption it sets running_ again and turns a cancelled outcome into
 * OperationCanceled. A finished task resumes its linked awaiter directly, without waiting for a
 * tick. running_ and stopped_ decide who destroys a frame: the owner while it is suspended,
 * otherwise the routine itself at its next suspension.
 */
#include "engine/tasks/task.h"

#include "engine/tasks/task_log.h"

namespace engine::detail {

void FinalAwaiter::await_suspend(std::coroutine_handle<> self) const noexcept { promise->Finish(self); }

// ---- scheduler waits

bool ParkedWait::await_ready() {
    if (promise_->stopped_) return false;  // suspend, to be destroyed there
    // When Prepare fails the routine does not suspend, and await_resume throws OperationCanceled
    // straight away.
    return !Prepare();
}

void ParkedWait::await_suspend(std::coroutine_handle<> handle) {
    promise_->running_ = false;
    if (promise_->stopped_) {
        // This awaiter lives in the frame being destroyed, so no member may be touched afterwards.
        handle.destroy();
        return;
    }
    try {
        Park(kind_, seconds_, token_.State(), handle);
    } catch (...) {
        // An exception leaving await_suspend skips await_resume, so the flag has to be restored
        // here.
        promise_->running_ = true;  // the exception resumes the routine
        throw;
    }
}

void ParkedWait::await_resume() {
    promise_->running_ = true;
    if (outcome_ == WaitOutcome::Cancelled) throw OperationCanceled();
}

bool ConditionAwaiter::await_ready() {
    if (promise_->stopped_) return false;
    if (!predicate_) {
        LogTaskError("WaitUntil was given an empty condition; the wait ends as cancelled");
        outcome_ = WaitOutcome::Cancelled;
        return true;
    }
    return !Prepare();
}

void ConditionAwaiter::await_suspend(std::coroutine_handle<> handle) {
    promise_->running_ = false;
    if (promise_->stopped_) {
        handle.destroy();
        return;
    }
    try {
        Park(WaitKind::Until, 0.0, token_.State(), handle);
    } catch (...) {
        promise_->running_ = true;
        throw;
    }
}

void ConditionAwaiter::await_resume() {
    promise_->running_ = true;
    if (outcome_ == WaitOutcome::Cancelled) throw OperationCanceled();
    if (error_) std::rethrow_exception(error_);
}

// ---- awaiting tasks

bool TaskAwaiterBase::await_ready() {
    if (parent_->stopped_) return false;
    const char* refusal = nullptr;
    // A finished child is accepted before the ownership checks, so several routines may await it
    // one after another.
    if (!child_)
        refusal = "a routine awaited an empty task; the await ends as cancelled";
    else if (child_->IsDone())
        return true;
    else if (child_ == parent_)
        refusal = "a routine awaited its own task; the await ends as cancelled";
    else if (child_->awaiter_)
        refusal = "a task is already awaited by another routine; this await ends as cancelled";
    if (!refusal) return false;
    LogTaskError(refusal);
    outcome_ = WaitOutcome::Cancelled;
    return true;
}

void TaskAwaiterBase::await_suspend(std::coroutine_handle<> handle) {
    parent_->running_ = false;
    if (parent_->stopped_) {
        handle.destroy();
        return;
    }
    handle_ = handle;
    child_->awaiter_ = this;
    linked_ = true;
}

// Resuming can destroy this awaiter along with its frame, so linked_ is cleared first and nothing
// follows the call.
void TaskAwaiterBase::ResumeFromChild() noexcept {
    linked_ = false;
    handle_.resume();
}

// Runs from the child's promise destructor. Clearing linked_ and child_ keeps later steps from
// reaching the dying promise.
void TaskAwaiterBase::Abandon() noexcept {
    linked_ = false;
    child_ = nullptr;
    try {
        // With no scheduler the routine stays suspended until its owner drops it.
        ParkNow(WaitKind::Abandoned, handle_);
    } catch (...) {
        LogTaskError("could not resume a routine whose awaited task was destroyed");
    }
}

// May run twice, from the derived and then the base destructor; the second call finds linked_
// false and does not read child_, which may be gone by then.
void TaskAwaiterBase::Unlink() noexcept {
    if (!linked_) return;
    child_->awaiter_ = nullptr;
    linked_ = false;
}

void TaskAwaiterBase::BeginResume() {
    parent_->running_ = true;
    if (outcome_ == WaitOutcome::Cancelled) throw OperationCanceled();
}

// ---- promise

TaskPromiseBase::~TaskPromiseBase() {
    if (TaskAwaiterBase* awaiter = std::exchange(awaiter_, nullptr)) awaiter->Abandon();
}

void TaskPromiseBase::unhandled_exception() noexcept {
    // The error is stored for cancellations too, so an awaiting routine can rethrow it; the
    // rethrow below only sorts it by type.
    error_ = std::current_exception();
    try {
        throw;
    } catch (const OperationCanceled&) {
        state_ = TaskState::Cancelled;
    } catch (...) {
        state_ = TaskState::Faulted;
    }
}

void TaskPromiseBase::Finish(std::coroutine_handle<> self) noexcept {
    running_ = false;
    if (state_ == TaskState::Running) state_ = TaskState::Succeeded;
    // Tested before reporting, so the error of a stopped routine is not logged.
    if (stopped_) {
        self.destroy();  // an awaiting routine (if any) is abandoned by the promise
        return;
    }
    if (reportErrors_) ReportTaskError(*this);
    if (detached_) {
        self.destroy();
        return;
    }
    // The awaiting routine may destroy this frame as soon as it runs: touch nothing after.
    if (TaskAwaiterBase* awaiter = std::exchange(awaiter_, nullptr)) awaiter->ResumeFromChild();
}

void ReleaseTask(TaskPromiseBase& promise, std::coroutine_handle<> handle) noexcept {
    if (promise.running_)
        promise.stopped_ = true;  // destroying a running frame is not allowed
    else
        handle.destroy();
}

bool ForgetTask(TaskPromiseBase& promise, std::coroutine_handle<> handle) noexcept {
    if (promise.awaiter_) {
        LogTaskError("a task another routine awaits cannot be forgotten; it stays with its owner");
        return false;
    }
    // After co_return the state is already final while the routine's locals are still being
    // destroyed. Such a frame cannot be freed yet, so it is detached and Finish frees it.
    if (promise.IsDone() && !promise.running_) {
        ReportTaskError(promise);
        handle.destroy();
        return true;
    }
    promise.detached_ = true;
    promise.reportErrors_ = true;
    return true;
}

void ReportTaskError(const TaskPromiseBase& promise) noexcept {
    if (promise.state_ == TaskState::Faulted) LogTaskException("a routine nobody awaits failed", promise.error_);
}

}  // namespace engine::detail
