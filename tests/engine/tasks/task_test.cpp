/*
 * Checks the Task coroutine type: how a routine starts and ends, how its result or error reaches
 * the routine awaiting it, and what happens when its owner lets go. A call runs the body at once
 * up to its first suspension; ticks then resume it, and an inner task that finishes resumes its
 * awaiter in the same tick. Ownership decides lifetime: dropping a Task destroys its suspended
 * frame together with the tasks that frame owns, while Forget lets the routine run to its end and
 * free itself. DestroyCounter locals and PendingCount show whether frames and waits are really
 * gone.
 */
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/tasks/task_test_support.h"

namespace engine {
namespace {

using testing::DestroyCounter;
using testing::TaskTest;

using TaskCoreTest = TaskTest;

// Takes one tick per frame asked for. With 0 the loop never awaits, so the task is already done
// when the call returns.
Task<int> ValueAfterFrames(int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return value;
}

// The exception is kept in the task and comes out at an await or GetResult, not at the call that
// started the routine.
Task<int> FailAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error("boom");
}

// Counts once at the call and once per resume, without end, so a counter that stands still shows
// that the routine was stopped.
Task<> CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

TEST_F(TaskCoreTest, RunsEagerlyUntilTheFirstSuspension) {
    std::vector<int> steps;
    // State is passed as parameters, not captured: parameters are kept in the coroutine frame,
    // while captures stay in the lambda object, which a suspended routine can outlive.
    auto routine = [](std::vector<int>& out) -> Task<> {
        out.push_back(1);
        co_await NextFrame();
        out.push_back(2);
    };
    Task<> task = routine(steps);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_FALSE(task.IsDone());
    Tick();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(TaskCoreTest, RoutineWithoutAwaitsIsDoneAtTheCall) {
    Task<int> task = ValueAfterFrames(0, 7);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.GetResult(), 7);
}

TEST_F(TaskCoreTest, StatesOfFinishedTasks) {
    struct Case {
        const char* name;
        Task<int> (*make)();
        bool succeeded, cancelled, faulted;
    };
    // The third case uses no token: an OperationCanceled that leaves the body is enough to make
    // the task cancelled and not faulted.
    const Case cases[] = {
        {"value", [] { return ValueAfterFrames(1, 1); }, true, false, false},
        {"error", [] { return FailAfterFrames(1); }, false, false, true},
        {"cancel", []() -> Task<int> { co_await NextFrame(); throw OperationCanceled(); }, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task<int> task = c.make();
        EXPECT_FALSE(task.IsDone());
        Tick();
        EXPECT_TRUE(task.IsDone());
        EXPECT_EQ(task.IsSucceeded(), c.succeeded);
        EXPECT_EQ(task.IsCancelled(), c.cancelled);
        EXPECT_EQ(task.IsFaulted(), c.faulted);
        // Cancelled tasks carry an exception just as faulted ones do, so a non-null Error alone
        // does not mean a fault.
        EXPECT_EQ(task.Error() != nullptr, !c.succeeded);
    }
}

TEST_F(TaskCoreTest, GetResultBeforeTheEndThrows) {
    Task<int> task = ValueAfterFrames(1, 3);
    // Asking too early is reported as a logic error and leaves the task intact: it still finishes
    // and gives 3.
    EXPECT_THROW(task.GetResult(), std::logic_error);
    Tick();
    EXPECT_EQ(task.GetResult(), 3);
}

TEST_F(TaskCoreTest, AwaitGivesTheResultWhenTheTaskFinishes) {
    std::optional<int> got;
    // The awaited task is a temporary held in outer's frame until the co_await expression ends, so
    // outer owns it while it waits.
    auto outer = [](std::optional<int>& out) -> Task<> { out = co_await ValueAfterFrames(2, 42); };
    Task<> task = outer(got);
    Tick();
    EXPECT_FALSE(got.has_value());
    Tick();
    EXPECT_EQ(got, 42);  // resumed in the same tick the inner task finished
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(TaskCoreTest, AwaitingAFinishedTaskContinuesAtOnce) {
    std::vector<int> got;
    auto outer = [](std::vector<int>& out) -> Task<> {
        Task<int> done = ValueAfterFrames(0, 5);
        out.push_back(co_await done);         // lvalue: copies
        out.push_back(co_await done);         // and can be read again
        // Awaiting an rvalue may move the value out of the task, so this read has to be the last.
        out.push_back(co_await std::move(done));
    };
    Task<> task = outer(got);
    // No tick was needed: none of the three awaits suspended, so the routine ended within the
    // call.
    EXPECT_EQ(got, (std::vector<int>{5, 5, 5}));
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(TaskCoreTest, AwaitRethrowsTheTasksError) {
    std::string caught;
    auto outer = [](std::string& out) -> Task<> {
        try {
            co_await FailAfterFrames(1);
        } catch (const std::runtime_error& e) {
            out = e.what();
        }
    };
    Task<> task = outer(caught);
    Tick();
    EXPECT_EQ(caught, "boom");
    // The handler ends the error's way up: the inner task faulted, but the one that caught it
    // succeeds.
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(TaskCoreTest, UncaughtErrorPropagatesUpTheChain) {
    // The addition never happens: the error leaves the co_await, faults this task and is rethrown
    // in outer, all in one tick.
    auto middle = []() -> Task<int> { co_return 1 + co_await FailAfterFrames(1); };
    auto outer = [](Task<int> (*inner)()) -> Task<> { co_await inner(); };
    Task<> task = outer(+middle);
    Tick();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), std::runtime_error);
}

TEST_F(TaskCoreTest, MoveOnlyResults) {
    auto make = []() -> Task<std::unique_ptr<int>> {
        co_await NextFrame();
        co_return std::make_unique<int>(9);
    };
    int got = 0;
    auto outer = [](int& out, Task<std::unique_ptr<int>> (*source)()) -> Task<> {
        // A unique_ptr cannot be copied, so this compiles only if awaiting a temporary task moves
        // the result out.
        std::unique_ptr<int> p = co_await source();
        out = *p;
    };
    Task<> task = outer(got, +make);
    Tick();
    EXPECT_EQ(got, 9);
}

// Owner drops the task while it is suspended: the frame and its locals go at once and
// nothing is resumed later.
TEST_F(TaskCoreTest, DestroyingASuspendedTaskStopsIt) {
    int destroyed = 0;
    bool after = false;
    auto routine = [](int& d, bool& reached) -> Task<> {
        DestroyCounter guard(d);
        co_await WaitSeconds(1.f);
        reached = true;
    };
    // The optional lets the test destroy the Task at a chosen moment with reset.
    std::optional<Task<>> task = routine(destroyed, after);
    EXPECT_EQ(scheduler_.PendingCount(), 1u);
    task.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
    // Five seconds go well past the 1 s wait, so a wait left behind would have resumed the routine
    // by now.
    Ticks(5, 1.f, 1.f);
    EXPECT_FALSE(after);
}

TEST_F(TaskCoreTest, StoppingARoutineStopsTheTasksItOwns) {
    int destroyed = 0;
    auto leaf = [](int& d) -> Task<int> {
        DestroyCounter guard(d);
        co_await WaitSeconds(10.f);
        co_return 1;
    };
    auto branch = [](int& d, Task<int> (*inner)(int&)) -> Task<> {
        DestroyCounter guard(d);
        Task<int> kept = inner(d);  // owned as a local
        co_await inner(d);          // owned by the await
    };
    std::optional<Task<>> task = branch(destroyed, +leaf);
    // One wait per leaf. The branch is suspended on a task, not on the scheduler, and so adds none
    // of its own.
    EXPECT_EQ(scheduler_.PendingCount(), 2u);
    task.reset();
    // The branch and both leaves, each with its own guard: the leaf kept as a local goes down with
    // the frame just as the awaited one does.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
}

// The awaited task belongs to someone else, who drops it: the awaiting routine must not
// hang or touch the dead frame; it resumes at the next tick as cancelled.
TEST_F(TaskCoreTest, AwaitedTaskDestroyedElsewhereCancelsTheAwait) {
    std::optional<Task<int>> shared = ValueAfterFrames(5, 1);
    // The task is awaited as an lvalue, so this routine only borrows it and the test can destroy
    // it during the wait.
    auto outer = [](std::optional<Task<int>>& inner) -> Task<int> { co_return co_await *inner; };
    Task<int> task = outer(shared);
    shared.reset();
    EXPECT_FALSE(task.IsDone());
    Tick();
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(TaskCoreTest, SecondConcurrentAwaitIsRefused) {
    ScopedLogCapture log;
    Task<int> inner = ValueAfterFrames(1, 4);
    auto outer = [](Task<int>& t) -> Task<int> { co_return co_await t; };
    Task<int> first = outer(inner);
    // A task takes one awaiter at a time. This second await fails at once and must not displace
    // the first, which still receives 4.
    Task<int> second = outer(inner);
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already awaited"));
    Tick();
    EXPECT_EQ(first.GetResult(), 4);
}

TEST_F(TaskCoreTest, AwaitingAnEmptyTaskEndsAsCancelled) {
    ScopedLogCapture log;
    auto outer = []() -> Task<> { co_await Task<>(); };
    Task<> task = outer();
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty task"));
    Task<> empty;
    // An empty task counts as done and cancelled, so a loop that waits for IsDone does not hang on
    // it. IsValid tells it apart from a task that really ran.
    EXPECT_TRUE(empty.IsDone());
    EXPECT_TRUE(empty.IsCancelled());
    EXPECT_FALSE(empty.IsValid());
}

// The routine drops its own task while running: it cannot be destroyed then, so it runs
// on to its next await and stops there.
TEST_F(TaskCoreTest, TaskDroppedWhileRunningStopsAtItsNextAwait) {
    int destroyed = 0;
    std::vector<int> steps;
    std::optional<Task<>> holder;
    auto routine = [](std::optional<Task<>>& self, std::vector<int>& out, int& d) -> Task<> {
        DestroyCounter guard(d);
        co_await NextFrame();
        self.reset();
        out.push_back(1);  // still running
        co_await NextFrame();
        out.push_back(2);
    };
    // The routine receives holder while it is still empty and runs to its first await before the
    // assignment takes place. It may therefore reset holder only after that await, when the
    // optional owns it.
    holder = routine(holder, steps, destroyed);
    Tick();
    EXPECT_EQ(steps, std::vector<int>{1});
    // The guard went in the same tick: reaching the second await destroyed the frame instead of
    // registering another wait.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
    Tick();
    EXPECT_EQ(steps, std::vector<int>{1});
}

// An inner task drops the routine awaiting it: the routine's frame (which owns the running
// inner task) is destroyed, the inner one runs on to its next await and stops there.
TEST_F(TaskCoreTest, InnerTaskMayDropItsOwnParent) {
    int destroyed = 0;
    std::vector<int> steps;
    std::optional<Task<>> holder;
    auto inner = [](std::optional<Task<>>& root, std::vector<int>& out, int& d) -> Task<> {
        DestroyCounter guard(d);
        co_await NextFrame();
        root.reset();
        out.push_back(1);
        co_await NextFrame();
        out.push_back(2);
    };
    auto outer = [](std::optional<Task<>>& root, std::vector<int>& out, int& d,
                    Task<> (*child)(std::optional<Task<>>&, std::vector<int>&, int&)) -> Task<> {
        DestroyCounter guard(d);
        co_await child(root, out, d);
        out.push_back(3);
    };
    holder = outer(holder, steps, destroyed, +inner);
    Tick();
    // The first tick did all the work; this one would expose a wait or frame that was left behind.
    Tick();
    EXPECT_EQ(steps, std::vector<int>{1});
    // The guard of outer goes with the reset, that of inner when it reaches its next await. Step 3
    // is never recorded, because the frame that would add it is gone.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
}

TEST_F(TaskCoreTest, ForgottenTaskLogsAnErrorButNotACancellation) {
    struct Case {
        const char* name;
        Task<> (*make)();
        bool logged;
    };
    // In the second case the co_return is never reached, but it makes the lambda a coroutine;
    // without it the exception would be thrown at the caller. That task has already failed when
    // Forget is called, so the error must be logged even though nothing is left to run.
    const Case cases[] = {
        {"error", []() -> Task<> { co_await NextFrame(); throw std::runtime_error("lost failure"); }, true},
        {"error at once", []() -> Task<> { throw std::runtime_error("lost failure"); co_return; }, true},
        {"cancel", []() -> Task<> { co_await NextFrame(); throw OperationCanceled(); }, false},
        {"success", []() -> Task<> { co_await NextFrame(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        c.make().Forget();
        Tick();
        EXPECT_EQ(log.Contains(LogLevel::Exception, "lost failure"), c.logged);
        // The exact count also catches an error that is logged twice and any entry for a cancelled
        // or successful task.
        EXPECT_EQ(log.Entries().size(), c.logged ? 1u : 0u);
        EXPECT_EQ(scheduler_.PendingCount(), 0u);
    }
}

TEST_F(TaskCoreTest, ForgottenTaskRunsOnAndFreesItself) {
    int frames = 0;
    int destroyed = 0;
    auto routine = [](int& f, int& d) -> Task<> {
        DestroyCounter guard(d);
        for (int i = 0; i < 3; ++i) {
            ++f;
            co_await NextFrame();
        }
    };
    Task<> task = routine(frames, destroyed);
    task.Forget();
    EXPECT_FALSE(task.IsValid());
    // The counter is 1 at the call, then 2 and 3, and the third tick ends the loop and frees the
    // frame. The other two ticks show that nothing runs afterwards.
    Ticks(5);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskCoreTest, ForgettingAnAwaitedTaskIsRefused) {
    ScopedLogCapture log;
    Task<int> inner = ValueAfterFrames(1, 2);
    auto outer = [](Task<int>& t) -> Task<int> { co_return co_await t; };
    Task<int> task = outer(inner);
    // The awaiter still has to read the result, while a forgotten task frees its own frame. The
    // call is refused and inner keeps its owner, so the result 2 still arrives.
    inner.Forget();
    EXPECT_TRUE(inner.IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be forgotten"));
    Tick();
    EXPECT_EQ(task.GetResult(), 2);
}

TEST_F(TaskCoreTest, MoveAssignmentStopsTheReplacedTask) {
    int frames = 0;
    int other = 0;
    Task<> task = CountFrames(frames);
    // The new routine starts before the assignment, so both have counted once when the old one is
    // destroyed. The tick then moves only the new counter, to 2.
    task = CountFrames(other);
    Tick();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(other, 2);
}

// GCC 12 destroys lambdas and brace-built aggregates made inside a co_await expression
// twice; plain temporaries and arguments are fine. These would show up under ASan.
TEST_F(TaskCoreTest, CapturingConditionAndTemporaryArgumentsAreDestroyedOnce) {
    auto shared = std::make_shared<int>(0);
    auto routine = [](std::shared_ptr<int> counter) -> Task<std::string> {
        auto twice = [counter] { return ++*counter >= 2; };  // named, as WaitUntil requires
        co_await WaitUntil(twice);
        std::string text = co_await [](std::string s) -> Task<std::string> {
            co_await NextFrame();
            co_return s + "!";
        }(std::string("a fairly long string that does not fit in place"));
        co_return text;
    };
    Task<std::string> task = routine(shared);
    // The first poll makes the counter 1 and fails; the second makes it 2 and lets the routine go
    // on to the inner task. That waits for the third tick, which also finishes the outer routine.
    Ticks(3);
    EXPECT_EQ(task.GetResult(), "a fairly long string that does not fit in place!");
    EXPECT_EQ(*shared, 2);
    // Replacing the task frees its frame. A use count of 1 then shows that each copy of the
    // pointer, in the parameter and in the condition, was released exactly once.
    task = Task<std::string>();
    EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace
}  // namespace engine
