/*
 * Checks how a cancel request gets from a CancellationSource through its tokens to suspended
 * routines. The first tests use sources and tokens alone; the others park routines on a wait that
 * carries a token, call Cancel and then drive the scheduler by hand with Tick. Cancel resumes
 * nothing by itself: the routine learns of it in the following tick, when its await throws
 * OperationCanceled instead of returning. Uncaught, that exception ends the task as cancelled and
 * moves on to the task awaiting it; once caught, the routine can go on and wait again.
 */
#include "engine/tasks/cancellation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "tests/engine/tasks/task_test_support.h"

namespace engine {
namespace {

using testing::TaskTest;

using CancellationTest = TaskTest;

TEST(CancellationToken, DefaultTokenIsNeverCancelled) {
    CancellationToken token;
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(token.CanBeCanceled());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
}

TEST(CancellationToken, OutlivesItsSourceAndSeesTheCancel) {
    CancellationToken token;
    {
        // Both source handles die with this block, so the checks after it pass only if the token
        // itself keeps the shared state alive.
        CancellationSource source;
        token = source.Token();
        CancellationSource copy = source;
        EXPECT_FALSE(token.IsCancellationRequested());
        copy.Cancel();  // copies share one state
        EXPECT_TRUE(source.IsCancellationRequested());
    }
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
}

TEST(CancellationToken, MovedFromSourceIsHarmless) {
    CancellationSource source;
    // The state moves to taken. The emptied source must accept Cancel as a no-op and hand out
    // tokens that cannot be cancelled, without reaching taken.
    CancellationSource taken = std::move(source);
    source.Cancel();  // NOLINT(bugprone-use-after-move): must be safe
    EXPECT_FALSE(source.IsCancellationRequested());
    EXPECT_FALSE(source.Token().CanBeCanceled());
    EXPECT_FALSE(taken.IsCancellationRequested());
}

// Every kind of wait, cancelled while pending: the code after the await never runs and
// the routine ends as cancelled at the next tick, not at the Cancel call.
enum class Kind { NextFrame, Seconds, RealSeconds, Until };

Task<> WaitOfKind(Kind kind, CancellationToken token, bool& after) {
    auto never = [] { return false; };
    switch (kind) {
        case Kind::NextFrame:
            // A single frame wait would be over after one tick. The loop keeps one pending
            // whenever the cancel comes, and only the exception leaves it.
            for (;;) co_await WaitNextFrame(token);
        case Kind::Seconds:
            co_await WaitSeconds(10.f, token);
            break;
        case Kind::RealSeconds:
            co_await WaitRealSeconds(10.f, token);
            break;
        case Kind::Until:
            co_await WaitUntil(never, token);
            break;
    }
    after = true;
}

class CancelKindTest : public TaskTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(CancelKindTest, CancelEndsThePendingWaitAtTheNextTick) {
    CancellationSource source;
    bool after = false;
    Task<> task = WaitOfKind(GetParam(), source.Token(), after);
    // Two ticks of 1 s make 2 s, short of the 10 s waits, so every kind is still pending here;
    // NextFrame is on its third wait by now.
    Ticks(2, 1.f, 1.f);
    EXPECT_FALSE(task.IsDone());
    source.Cancel();
    EXPECT_FALSE(task.IsDone());
    // No time passes in this tick, so the timed waits can end only through the cancel.
    Tick(0.f, 0.f);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(after);
    EXPECT_EQ(scheduler_.PendingCount(), 0u);
}

TEST_P(CancelKindTest, AlreadyCancelledTokenEndsTheWaitAtTheNextTick) {
    CancellationSource source;
    source.Cancel();
    bool after = false;
    Task<> task = WaitOfKind(GetParam(), source.Token(), after);
    EXPECT_FALSE(task.IsDone());  // still suspends
    Tick(0.f, 0.f);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelKindTest,
                         ::testing::Values(Kind::NextFrame, Kind::Seconds, Kind::RealSeconds, Kind::Until));

TEST_F(CancellationTest, CancelWinsOverAWaitThatIsDueInTheSameTick) {
    CancellationSource source;
    bool after = false;
    Task<> task = WaitOfKind(Kind::Seconds, source.Token(), after);
    source.Cancel();
    // 100 s is far past the 10 s deadline, so the wait is both due and cancelled in this tick, and
    // the cancel has to win.
    Tick(100.f, 100.f);
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(CancellationTest, CancellationPropagatesToAwaitingTasks) {
    CancellationSource source;
    std::vector<std::string> reached;
    auto inner = [](CancellationToken token, std::vector<std::string>& out) -> Task<int> {
        co_await WaitSeconds(5.f, token);
        out.push_back("inner");
        co_return 1;
    };
    auto outer = [](CancellationToken token, std::vector<std::string>& out,
                    Task<int> (*child)(CancellationToken, std::vector<std::string>&)) -> Task<> {
        co_await child(token, out);
        out.push_back("outer");
    };
    // The unary plus turns the captureless lambda into the plain function pointer that outer takes
    // as child.
    Task<> task = outer(source.Token(), reached, +inner);
    Tick();
    source.Cancel();
    // One tick is enough for the whole chain: inner's await throws, and outer's await rethrows it
    // in the same tick.
    Tick();
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(reached.empty());
    EXPECT_THROW(task.GetResult(), OperationCanceled);
}

// After catching the cancel, the routine waits again without the token: that wait is
// unaffected and runs its full length.
TEST_F(CancellationTest, NewDelayAfterACancelRunsNormally) {
    CancellationSource source;
    int tick = 0;
    int cancelledAt = 0;
    int finishedAt = 0;
    // now refers to the loop variable of the test, so the routine records the tick in which it is
    // actually resumed.
    auto routine = [](CancellationToken token, const int& now, int& cancelAt, int& endAt) -> Task<> {
        try {
            co_await WaitSeconds(10.f, token);
        } catch (const OperationCanceled&) {
            cancelAt = now;
        }
        co_await WaitSeconds(1.f);
        endAt = now;
    };
    Task<> task = routine(source.Token(), tick, cancelledAt, finishedAt);
    for (tick = 1; tick <= 10; ++tick) {
        // Cancel comes before the Tick of the same pass, so the catch block runs in tick 2, not
        // tick 3.
        if (tick == 2) source.Cancel();
        Tick(0.25f, 0.25f);
    }
    EXPECT_EQ(cancelledAt, 2);
    EXPECT_EQ(finishedAt, 6);  // 1 s at 0.25 s per tick from tick 2
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(CancellationTest, OneSourceCancelsManyRoutines) {
    CancellationSource source;
    bool after = false;
    std::vector<Task<>> tasks;
    for (Kind kind : {Kind::NextFrame, Kind::Seconds, Kind::RealSeconds, Kind::Until})
        tasks.push_back(WaitOfKind(kind, source.Token(), after));
    bool otherAfter = false;
    // A default token belongs to no source, so this wait must stay pending while the other four
    // end.
    Task<> unrelated = WaitOfKind(Kind::Seconds, CancellationToken(), otherAfter);
    source.Cancel();
    Tick();
    for (const Task<>& t : tasks) EXPECT_TRUE(t.IsCancelled());
    EXPECT_FALSE(unrelated.IsDone());
}

}  // namespace
}  // namespace engine
