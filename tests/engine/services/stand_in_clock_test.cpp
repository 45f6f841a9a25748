#include "engine/services/stand_in_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Every stand-in's answers share one timeline: they come in the order they were asked for,
// whichever stand-in asked, and never inside the asking call.
TEST(StandInClock, AnswersOfAllStandInsComeInTheOrderAsked) {
    engine::Engine e;
    engine::StandInClock first(e);
    engine::StandInClock second(e);
    std::vector<std::string> seen;
    second.AfterFrames(1, [&] { seen.push_back("second-1"); });
    first.AfterFrames(1, [&] { seen.push_back("first-1"); });
    second.AfterRealSeconds(0.0, [&] { seen.push_back("second-now"); });
    first.AfterFrames(2, [&] { seen.push_back("first-2"); });
    EXPECT_TRUE(seen.empty());
    e.Step(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"second-1", "first-1", "second-now"}));
    e.Step(kFrame);
    EXPECT_EQ(seen.back(), "first-2");
    EXPECT_EQ(first.PendingCount() + second.PendingCount(), 0u);
}

// What a stand-in still owes goes with it, even when an earlier answer of the same frame is
// what destroys it.
TEST(StandInClock, AStandInsAnswersAreDroppedWithIt) {
    engine::Engine e;
    auto doomed = std::make_unique<engine::StandInClock>(e);
    engine::StandInClock killer(e);
    int ran = 0;
    killer.AfterFrames(1, [&] { doomed.reset(); });
    doomed->AfterFrames(1, [&] { ++ran; });
    auto later = std::make_unique<engine::StandInClock>(e);
    later->AfterFrames(3, [&] { ++ran; });
    later.reset();
    e.RunFrames(4, kFrame);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(killer.PendingCount(), 0u);
}

TEST(StandInClock, CancelTouchesOnlyItsOwnAnswers) {
    engine::Engine e;
    engine::StandInClock a(e);
    engine::StandInClock b(e);
    int ranA = 0, ranB = 0;
    const int id = a.AfterFrames(1, [&] { ++ranA; });
    b.AfterFrames(1, [&] { ++ranB; });
    b.Cancel(id);  // not b's
    b.CancelAll();
    e.Step(kFrame);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
}

// A clock kept past its engine neither crashes nor runs anything.
TEST(StandInClock, OutlivingTheEngineIsHarmless) {
    auto e = std::make_unique<engine::Engine>();
    engine::StandInClock clock(*e);
    clock.AfterFrames(1, [] { FAIL() << "ran after the engine was gone"; });
    e.reset();
    EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST(FrameHook, RunsUntilItsHandleGoesAndOutlivesTheEngineHarmlessly) {
    auto e = std::make_unique<engine::Engine>();
    int runs = 0;
    engine::FrameHook hook = e->AddFrameHook(engine::FramePhase::Input, [&] { ++runs; });
    e->Step(kFrame);
    engine::FrameHook moved = std::move(hook);
    EXPECT_FALSE(hook);
    e->Step(kFrame);
    EXPECT_EQ(runs, 2);
    moved.Reset();
    e->Step(kFrame);
    EXPECT_EQ(runs, 2);
    {
        engine::FrameHook scoped = e->AddFrameHook(engine::FramePhase::Draw, [&] { ++runs; });
        e->Step(kFrame);
    }
    e->Step(kFrame);
    EXPECT_EQ(runs, 3);
    engine::FrameHook kept = e->AddFrameHook(engine::FramePhase::Draw, [] {});
    e.reset();
    kept.Reset();  // the engine is gone: nothing to remove, nothing to crash on
    EXPECT_FALSE(kept);
}

}  // namespace
