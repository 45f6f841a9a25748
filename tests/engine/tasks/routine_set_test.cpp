#include "engine/tasks/routine_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/tasks/task_test_support.h"

namespace engine {
namespace {

using testing::DestroyCounter;
using testing::TaskTest;

using RoutineSetTest = TaskTest;

Task<> CountFrames(int& frames, int& destroyed) {
    DestroyCounter guard(destroyed);
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

Task<> FramesThenEnd(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

TEST_F(RoutineSetTest, CountsRunningRoutinesAndDropsFinishedOnes) {
    RoutineSet set;
    set.Start(FramesThenEnd(1));
    set.Start(FramesThenEnd(3));
    set.Start(FramesThenEnd(0));  // finished at once: not kept
    set.Start(Task<>());          // empty: ignored
    EXPECT_EQ(set.Count(), 2u);
    Tick();
    EXPECT_EQ(set.Count(), 1u);
    Ticks(2);
    EXPECT_EQ(set.Count(), 0u);
}

TEST_F(RoutineSetTest, StopAllStopsEveryRoutineWhereItWaits) {
    RoutineSet set;
    int frames = 0;
    int destroyed = 0;
    for (int i = 0; i < 3; ++i) set.Start(CountFrames(frames, destroyed));
    Tick();
    EXPECT_EQ(frames, 6);
    set.StopAll();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
    Ticks(2);
    EXPECT_EQ(frames, 6);
}

TEST_F(RoutineSetTest, DestroyingTheSetStopsItsRoutines) {
    int frames = 0;
    int destroyed = 0;
    {
        RoutineSet set;
        set.Start(CountFrames(frames, destroyed));
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
}

// A routine stops its own set (as when it disables its component): its neighbours stop at
// once; it runs on to its next await and stops there.
TEST_F(RoutineSetTest, StopAllFromInsideARunningRoutine) {
    RoutineSet set;
    int frames = 0;
    int destroyed = 0;
    std::vector<int> steps;
    auto stopper = [](RoutineSet& s, std::vector<int>& out, int& d) -> Task<> {
        DestroyCounter guard(d);
        co_await NextFrame();
        s.StopAll();
        out.push_back(1);
        co_await NextFrame();
        out.push_back(2);
    };
    set.Start(CountFrames(frames, destroyed));
    set.Start(stopper(set, steps, destroyed));
    set.Start(CountFrames(frames, destroyed));
    Tick();
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(frames, 3);  // the first one ran this tick before the stop, the last did not
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
    Tick();
    EXPECT_EQ(steps, std::vector<int>{1});
}

// The stop comes from a task the routine awaits: the whole running chain is spared until
// it suspends.
TEST_F(RoutineSetTest, StopAllFromATaskTheRoutineAwaits) {
    RoutineSet set;
    int destroyed = 0;
    std::vector<int> steps;
    auto inner = [](RoutineSet& s, std::vector<int>& out, int& d) -> Task<> {
        DestroyCounter guard(d);
        co_await NextFrame();
        s.StopAll();
        out.push_back(1);
        co_await NextFrame();
        out.push_back(2);
    };
    auto outer = [](RoutineSet& s, std::vector<int>& out, int& d,
                    Task<> (*child)(RoutineSet&, std::vector<int>&, int&)) -> Task<> {
        DestroyCounter guard(d);
        co_await child(s, out, d);
        out.push_back(3);
    };
    set.Start(outer(set, steps, destroyed, +inner));
    Ticks(3);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
}

// A routine stops its own set from its eager start, before the set even holds it.
TEST_F(RoutineSetTest, StopAllDuringTheEagerStartOfANewRoutine) {
    RoutineSet set;
    int frames = 0;
    int destroyed = 0;
    set.Start(CountFrames(frames, destroyed));
    auto stopper = [](RoutineSet& s) -> Task<> {
        s.StopAll();
        co_await NextFrame();
    };
    set.Start(stopper(set));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(set.Count(), 1u);  // the new routine itself was started after the stop
}

// Destroying a routine runs its locals' destructors, which may use the set again.
TEST_F(RoutineSetTest, RoutineDestructorsMayStartAndStopRoutines) {
    struct Restarter {
        RoutineSet* set;
        int* frames;
        int* destroyed;
        ~Restarter() {
            set->StopAll();
            set->Start(CountFrames(*frames, *destroyed));
        }
    };
    RoutineSet set;
    int frames = 0;
    int destroyed = 0;
    auto routine = [](RoutineSet& s, int& f, int& d) -> Task<> {
        Restarter restart{&s, &f, &d};
        co_await NextFrame();
    };
    set.Start(routine(set, frames, destroyed));
    set.StopAll();
    EXPECT_EQ(set.Count(), 1u);  // the routine started from the destructor
    Tick();
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineSetTest, LogsRoutineErrorsButNotCancellations) {
    struct Case {
        const char* name;
        Task<> (*make)(CancellationToken);
        bool logged;
    };
    const Case cases[] = {
        {"error later",
         [](CancellationToken) -> Task<> {
             co_await NextFrame();
             throw std::runtime_error("routine broke");
         },
         true},
        {"error at once",
         [](CancellationToken) -> Task<> {
             throw std::runtime_error("routine broke");
             co_return;
         },
         true},
        {"cancelled wait", [](CancellationToken t) -> Task<> { co_await WaitSeconds(5.f, t); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        CancellationSource source;
        RoutineSet set;
        set.Start(c.make(source.Token()));
        source.Cancel();
        Tick();
        EXPECT_EQ(log.Contains(LogLevel::Exception, "routine broke"), c.logged);
        EXPECT_EQ(log.Entries().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(RoutineSetTest, StoppedRoutinesAreNotLogged) {
    ScopedLogCapture log;
    RoutineSet set;
    int frames = 0;
    int destroyed = 0;
    set.Start(CountFrames(frames, destroyed));
    set.StopAll();
    Tick();
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
}  // namespace engine
