/*
 * Exercises the scheduler that resumes suspended routines: a frame, time or condition wait
 * registers with it, and Tick goes through the waits in the order they started and resumes those
 * that are due. Most tests start coroutines, step the fixture's scheduler_ with chosen scaled and
 * real deltas, and compare values the routines wrote through references. The last tests build
 * their own schedulers, because they check which one is current and what destroying one does.
 * Frames count as well as ticks: a wait started after BeginFrame is not resumed by that frame's
 * tick.
 */
#include "engine/tasks/scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "engine/platform/log.h"
#include "tests/engine/tasks/task_test_support.h"

namespace engine {
namespace {

using testing::TaskTest;

using SchedulerTest = TaskTest;

// Counts before it waits, so the counter is 1 right after the call and then grows by one per
// resume. The loop has no exit, so a test stops it by dropping its Task.
Task<> CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

TEST_F(SchedulerTest, NextFrameResumesOncePerTick) {
    int frames = 0;
    Task<> task = CountFrames(frames);
    EXPECT_EQ(frames, 1);  // ran eagerly up to its first await
    // The wait it starts while being resumed belongs to the next tick, so one step per tick.
    for (int tick = 1; tick <= 3; ++tick) {
        Tick();
        EXPECT_EQ(frames, 1 + tick);
    }
}

TEST_F(SchedulerTest, YieldIsNextFrame) {
    bool resumed = false;
    auto routine = [](bool& flag) -> Task<> {
        co_await Yield();
        flag = true;
    };
    Task<> task = routine(resumed);
    EXPECT_FALSE(resumed);
    Tick();
    EXPECT_TRUE(resumed);
}

TEST_F(SchedulerTest, WaitStartedAfterBeginFrameWaitsForTheFollowingFrame) {
    int early = 0;
    Task<> before = CountFrames(early);  // started before the frame began
    scheduler_.BeginFrame();
    int late = 0;
    // This wait is newer than the frame, so the coming tick passes over it while it resumes the
    // earlier one. The counters stay one apart: 2 and 1 after the first tick, 3 and 2 after the
    // second.
    Task<> during = CountFrames(late);  // started during the frame, before its tick
    Tick();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1);
    scheduler_.BeginFrame();
    Tick();
    EXPECT_EQ(early, 3);
    EXPECT_EQ(late, 2);
}

// tick refers to the test's loop variable, so resumedAt receives the tick in which the wait ended
// and keeps its initial 0 if it never did.
Task<> WaitScaled(float seconds, int& resumedAt, const int& tick) {
    co_await WaitSeconds(seconds);
    resumedAt = tick;
}

Task<> WaitReal(float seconds, int& resumedAt, const int& tick) {
    co_await WaitRealSeconds(seconds);
    resumedAt = tick;
}

struct DelayCase {
    const char* name;
    float seconds;
    float scaledDelta;
    float realDelta;
    int scaledTick;  // tick at which the scaled wait resumes (0: not within 20 ticks)
    int realTick;
};

class DelayTest : public TaskTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, ScaledAndRealClocksAdvanceSeparately) {
    const DelayCase& c = GetParam();
    int tick = 0;
    int scaledAt = 0;
    int realAt = 0;
    // Both waits start before the first tick, so each counts from time 0 on its own clock.
    Task<> scaled = WaitScaled(c.seconds, scaledAt, tick);
    Task<> real = WaitReal(c.seconds, realAt, tick);
    for (tick = 1; tick <= 20; ++tick) Tick(c.scaledDelta, c.realDelta);
    EXPECT_EQ(scaledAt, c.scaledTick);
    EXPECT_EQ(realAt, c.realTick);
}

// A wait ends at the first tick where the summed deltas reach its length: SlowMotion needs 1 /
// 0.125 = 8 scaled ticks but 1 / 0.25 = 4 real ones. DecimalFrames needs some tolerance in the due
// check: ten times 0.01f is about 0.0999999978, just below 0.1f at about 0.1000000015, yet tick 10
// is expected and not 11. Zero, negative and NaN lengths end at the next tick, and an infinite one
// never ends, however large the deltas.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelayTest,
    ::testing::Values(DelayCase{"SameDeltas", 1.f, 0.25f, 0.25f, 4, 4},
                      DelayCase{"SlowMotion", 1.f, 0.125f, 0.25f, 8, 4},
                      DelayCase{"Paused", 1.f, 0.f, 0.5f, 0, 2},
                      DelayCase{"DecimalFrames", 0.1f, 0.01f, 0.02f, 10, 5},
                      DelayCase{"OvershootsInOneTick", 0.3f, 1.f, 1.f, 1, 1},
                      DelayCase{"Zero", 0.f, 0.f, 0.f, 1, 1},
                      DelayCase{"Negative", -5.f, 0.f, 0.f, 1, 1},
                      DelayCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f, 1, 1},
                      DelayCase{"Infinite", std::numeric_limits<float>::infinity(), 1e30f, 1e30f, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SchedulerTest, ZeroWaitStartedDuringTickWaitsForTheNextTick) {
    int resumes = 0;
    auto routine = [](int& count) -> Task<> {
        // If a wait started during a tick could end in that same tick, this loop would keep the
        // tick going forever. One resume per tick gives 3 after three ticks.
        for (;;) {
            co_await WaitSeconds(0.f);
            ++count;
        }
    };
    Task<> task = routine(resumes);
    Ticks(3, 0.f, 0.f);
    EXPECT_EQ(resumes, 3);
}

TEST_F(SchedulerTest, TimeWaitStartedDuringAFrameCountsFromThatFramesTick) {
    scheduler_.BeginFrame();
    int tick = 0;
    int resumedAt = 0;
    Task<> task = WaitScaled(0.5f, resumedAt, tick);  // as if started in an update
    for (tick = 1; tick <= 5; ++tick) {
        // The first frame was already begun above, before the wait. Beginning it again would make
        // the wait older than its frame, and it would then be due at 0.5, the second tick.
        if (tick > 1) scheduler_.BeginFrame();
        Tick(0.25f, 0.25f);
    }
    // Counted from the first tick's time (0.25): due at 0.75, the third tick.
    EXPECT_EQ(resumedAt, 3);
}

TEST_F(SchedulerTest, ResumesInTheOrderWaitsStarted) {
    std::vector<std::string> order;
    auto wait = [](std::vector<std::string>& out, int kind) -> Task<> {
        if (kind == 0) co_await WaitSeconds(0.1f);
        if (kind == 1) co_await NextFrame();
        if (kind == 2) co_await WaitRealSeconds(0.f);
        if (kind == 3) co_await WaitUntil([] { return true; });
        out.push_back(std::to_string(kind));
    };
    // Started as 2, 0, 3, 1, and the single tick of 1 s makes all four due at once. Only the
    // starting order can then explain the result, not the kind of wait or its length.
    Task<> a = wait(order, 2);
    Task<> b = wait(order, 0);
    Task<> c = wait(order, 3);
    Task<> d = wait(order, 1);
    Tick(1.f, 1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"2", "0", "3", "1"}));
}

TEST_F(SchedulerTest, BadFrameTimesDoNotMoveTheClocks) {
    // A NaN or infinity added to a clock would stay in it and spoil every later deadline, so such
    // deltas must leave the time as it was. The good tick that follows then counts in full from 0.
    const float bad[] = {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float delta : bad) Tick(delta, delta);
    EXPECT_EQ(scheduler_.ScaledTime(), 0.0);
    EXPECT_EQ(scheduler_.RealTime(), 0.0);
    Tick(0.5f, 2.f);
    EXPECT_DOUBLE_EQ(scheduler_.ScaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(scheduler_.RealTime(), 2.0);
}

TEST_F(SchedulerTest, ConditionIsPolledOncePerTickFromTheNextTick) {
    int polls = 0;
    bool open = false;
    bool passed = false;
    auto routine = [](int& count, bool& gate, bool& done) -> Task<> {
        co_await WaitUntil([&count, &gate] {
            ++count;
            return gate;
        });
        done = true;
    };
    Task<> task = routine(polls, open, passed);
    EXPECT_EQ(polls, 0);  // not checked at the await
    Ticks(3);
    EXPECT_EQ(polls, 3);
    open = true;
    Tick();
    EXPECT_EQ(polls, 4);
    EXPECT_TRUE(passed);
    // The fourth poll returned true and ended the wait, so another tick must not call the
    // condition again.
    Tick();
    EXPECT_EQ(polls, 4);
}

TEST_F(SchedulerTest, ConditionTrueAtTheAwaitStillWaitsForATick) {
    bool passed = false;
    auto routine = [](bool& done) -> Task<> {
        co_await WaitUntil([] { return true; });
        done = true;
    };
    Task<> task = routine(passed);
    // Polling begins with the next tick, so code after WaitUntil can rely on not running within
    // the call that started the routine.
    EXPECT_FALSE(passed);
    Tick();
    EXPECT_TRUE(passed);
}

TEST_F(SchedulerTest, ThrowingConditionFaultsTheAwaitingRoutine) {
    auto routine = []() -> Task<> {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    };
    Task<> task = routine();
    // The exception must not escape from Tick. It is handed to the waiting routine, comes out of
    // its co_await and, uncaught there, faults the task.
    Tick();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), std::runtime_error);
}

TEST_F(SchedulerTest, EmptyConditionIsRefusedAsCancelled) {
    ScopedLogCapture log;
    auto routine = []() -> Task<> { co_await WaitUntil(nullptr); };
    Task<> task = routine();
    // No tick has run: the await fails at once instead of registering a wait that could never be
    // polled.
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty condition"));
}

// The condition drops the routine that waits on it: the function being run and its wait
// record go away mid-call.
TEST_F(SchedulerTest, ConditionMayStopItsOwnRoutine) {
    int polls = 0;
    Task<> task;
    Task<> other;
    auto waiter = [](Task<>& self, Task<>& neighbour, int& count) -> Task<> {
        co_await WaitUntil([&self, &neighbour, &count] {
            ++count;
            self = Task<>();
            // neighbour is read through the closure after self was dropped, so the scheduler must
            // keep the called function alive until it returns. The true returned below must not
            // resume the frame that is gone.
            neighbour = Task<>();
            return true;
        });
        ADD_FAILURE() << "resumed after its owner dropped it";
    };
    int frames = 0;
    // The routine takes references to task and other while both are still empty; the condition
    // first uses them in Tick, when both are set. This wait has to start before the one in other,
    // so that its poll comes first and can drop the neighbour ahead of its turn.
    task = waiter(task, other, polls);
    other = CountFrames(frames);
    Tick();
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(frames, 1);  // dropped before its turn
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
    Tick();
    EXPECT_EQ(polls, 1);
}

TEST_F(SchedulerTest, PendingCountFollowsWaitsComingAndGoing) {
    int frames = 0;
    std::vector<Task<>> tasks;
    for (int i = 0; i < 200; ++i) tasks.push_back(CountFrames(frames));
    EXPECT_EQ(scheduler_.PendingCount(), 200u);
    for (std::size_t i = 0; i < tasks.size(); i += 2) tasks[i] = Task<>();
    EXPECT_EQ(scheduler_.PendingCount(), 100u);
    Tick();
    // 200 counts from the eager starts plus 100 from the routines that were kept. Each of those
    // waits again, so the pending count stays at 100.
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(scheduler_.PendingCount(), 100u);
    tasks.clear();
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
}

// A resumed routine drops waits both behind and ahead of it in the list; the survivors'
// records must stay intact through the packing (each later resumes or deregisters right).
TEST_F(SchedulerTest, WaitsDroppedDuringATickLeaveTheOthersIntact) {
    int tick = 0;
    int firstAt = 0;
    int lastAt = 0;
    std::vector<Task<>> doomed;
    // Sized in advance because the routines hold references to its elements, which growing the
    // vector would invalidate.
    std::vector<int> ignored(4, 0);
    doomed.push_back(WaitScaled(10.f, ignored[0], tick));  // behind the dropper
    Task<> first = WaitScaled(0.5f, firstAt, tick);
    auto dropper = [](std::vector<Task<>>& victims) -> Task<> {
        co_await NextFrame();
        victims.clear();
    };
    Task<> drop = dropper(doomed);
    doomed.push_back(WaitScaled(10.f, ignored[1], tick));  // ahead of it
    Task<> last = WaitScaled(1.f, lastAt, tick);
    doomed.push_back(WaitScaled(10.f, ignored[2], tick));
    EXPECT_EQ(scheduler_.PendingCount(), 6u);
    // In this tick the dropper's own wait ends and its three victims go with it, which takes the
    // count from 6 to 2. The survivors are due after 0.5 / 0.25 = 2 and 1 / 0.25 = 4 ticks.
    tick = 1;
    Tick(0.25f, 0.25f);
    EXPECT_EQ(scheduler_.PendingCount(), 2u);
    for (tick = 2; tick <= 4; ++tick) Tick(0.25f, 0.25f);
    EXPECT_EQ(firstAt, 2);
    EXPECT_EQ(lastAt, 4);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
    EXPECT_EQ(ignored, std::vector<int>(4, 0));
}

TEST_F(SchedulerTest, TickFromARoutineIsRefused) {
    ScopedLogCapture log;
    int frames = 0;
    Task<> counter = CountFrames(frames);
    auto routine = [](TaskScheduler& s) -> Task<> {
        co_await NextFrame();
        // The scheduler is inside Tick when it resumes this routine. A nested tick could resume
        // the counter a second time, so a frame count of 2 shows that the call had no effect
        // beyond the log entry.
        s.Tick(1.f, 1.f);
        s.BeginFrame();
    };
    Task<> task = routine(scheduler_);
    Tick();
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tick was called while"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BeginFrame was called while"));
}

TEST(SchedulerNoCurrent, WaitWithoutASchedulerEndsAsCancelled) {
    // A plain TEST without the fixture, so nothing has installed a scheduler; the case means
    // nothing if one is current.
    ASSERT_EQ(TaskScheduler::Current(), nullptr);
    ScopedLogCapture log;
    bool after = false;
    auto routine = [](bool& reached) -> Task<> {
        co_await WaitSeconds(1.f);
        reached = true;
    };
    Task<> task = routine(after);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no task scheduler"));
}

TEST(SchedulerScope, RestoresThePreviousScheduler) {
    TaskScheduler outer;
    TaskScheduler inner;
    TaskScheduler::Scope a(outer);
    {
        // Scopes nest, so leaving this one must bring back outer and not just clear the current
        // scheduler.
        TaskScheduler::Scope b(inner);
        EXPECT_EQ(TaskScheduler::Current(), &inner);
    }
    EXPECT_EQ(TaskScheduler::Current(), &outer);
}

TEST(SchedulerScope, TickingSchedulerTakesTheWaitsItsRoutinesStart) {
    // Both schedulers are declared before task and so outlive it: dropping the task at the end
    // still finds the one that holds its wait.
    TaskScheduler first;
    TaskScheduler second;
    int frames = 0;
    Task<> task;
    {
        TaskScheduler::Scope scope(first);
        task = CountFrames(frames);
    }
    TaskScheduler::Scope scope(second);
    // second is current here, yet the wait started by the resumed routine must go back to first.
    // Otherwise the routine would move to another scheduler in the middle of its run.
    first.Tick(0.f, 0.f);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(first.PendingCount(), 1u);
    EXPECT_EQ(second.PendingCount(), 0u);
}

// A forgotten routine has no owner but the scheduler's wait: destroying the scheduler
// ends that wait as cancelled, so the routine unwinds and frees itself (ASan checks leaks).
TEST(SchedulerShutdown, CancelsPendingWaitsSoForgottenRoutinesFinish) {
    ScopedLogCapture log;
    bool cancelled = false;
    {
        TaskScheduler scheduler;
        TaskScheduler::Scope scope(scheduler);
        auto routine = [](bool& sawCancel) -> Task<> {
            try {
                co_await WaitSeconds(100.f);
            } catch (const OperationCanceled&) {
                sawCancel = true;
            }
            // A wait started while shutting down ends at once, without suspending.
            co_await NextFrame();
        };
        // Forget gives up the only handle, so the frame has to free itself when the routine ends.
        // The first cancel is caught; the second, from NextFrame, is not, and ends the routine as
        // cancelled without a log entry.
        routine(cancelled).Forget();
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(log.Entries().size(), 0u);  // cancellation is not an error
}

}  // namespace
}  // namespace engine
