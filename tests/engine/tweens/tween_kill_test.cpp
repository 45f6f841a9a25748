/*
 * Covers ending tweens in bulk, by target or all at once, with and without completing them. Kill
 * and KillAll return how many tweens they ended, and the tests check that count against the values
 * left behind and the callbacks logged. Time is then run past the natural end of every tween, so
 * that one wrongly left alive would show itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::ExpectVector;
using engine::tween_test::TweenTest;

namespace {

class TweenKillTest : public TweenTest {
protected:
    // Two tweens on `a`, one on `b`, each logging its callbacks.
    void StartThree() {
        a = Make("a");
        b = Make("b");
        Tweens::Scale(a->transform(), 3.f, 1.f).OnComplete([this] { log.push_back("a.scale"); });
        Tweens::LocalMove(*a, {2.f, 0.f, 0.f}, 1.f).OnComplete([this] { log.push_back("a.move"); });
        Tweens::Scale(b->transform(), 5.f, 1.f).OnComplete([this] { log.push_back("b.scale"); });
        // 0.25 s into tweens of 1 s, so all three are under way and none has completed.
        Frames(2);
    }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
    std::vector<std::string> log;
};

class Owner : public Component {
    VS_CLASS(Owner)
};

}  // namespace

// Only `b` may finish in the 2 s that follow; the tolerance of 0 demands that the tweens on `a`
// write nothing more after the kill.
TEST_F(TweenKillTest, KillByTargetWithoutCompletingLeavesValuesWhereTheyAre) {
    StartThree();
    const Vector3 scale = a->transform().LocalScale();
    const Vector3 position = a->transform().LocalPosition();
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Seconds(2.f);
    ExpectVector(a->transform().LocalScale(), scale, 0.f);
    ExpectVector(a->transform().LocalPosition(), position, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"b.scale"}));
    EXPECT_EQ(b->transform().LocalScale().x, 5.f);
}

TEST_F(TweenKillTest, KillByTargetWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    StartThree();
    EXPECT_EQ(Tweens::Kill(a, true), 2);  // the game object and its transform are one target
    EXPECT_EQ(a->transform().LocalScale(), (Vector3{3.f, 3.f, 3.f}));
    EXPECT_EQ(a->transform().LocalPosition(), (Vector3{2.f, 0.f, 0.f}));
    // Completion runs inside the Kill call itself, in the order the tweens were created, before
    // any further frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.scale", "a.move"}));
    EXPECT_EQ(Tweens::Kill(a, true), 0);
    Seconds(2.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.scale", "a.move", "b.scale"}));
}

// Killing by game object does not reach tweens aimed at one of its components, and a null target
// matches nothing, not even tweens that have no target.
TEST_F(TweenKillTest, ComponentsAreTheirOwnTargets) {
    GameObject* o = Make();
    Owner* owner = o->AddComponent<Owner>();
    int calls = 0;
    Tweens::DelayedCall(owner, 0.25f, [&] { ++calls; });
    EXPECT_EQ(Tweens::Kill(o), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::Kill(owner), 1);
    Seconds(1.f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenKillTest, KillAllWithoutCompletingRunsNothing) {
    StartThree();
    int calls = 0;
    Tweens::DelayedCall(nullptr, 0.5f, [&] { ++calls; }, true);
    Tweens::To(0, 10, 1.f, [&](int) { ++calls; });
    // Five are the three from StartThree plus the delayed call and the counter, neither of which
    // has a target.
    EXPECT_EQ(Tweens::KillAll(), 5);
    Seconds(2.f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenKillTest, KillAllWithCompleteFinishesEveryKind) {
    StartThree();
    int delayed = 0;
    int counter = -1;
    Tweens::DelayedCall(nullptr, 5.f, [&] { ++delayed; });
    Tweens::To(0, 10, 1.f, [&](int v) { counter = v; }).SetDelay(3.f);
    // The counter is still in its 3 s delay and has never written a value, yet completing it must
    // deliver the end value 10.
    EXPECT_EQ(Tweens::KillAll(true), 5);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(counter, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a.scale", "a.move", "b.scale"}));
    // Runs past the 5 s delay, so a delayed call that had survived its early completion would
    // count twice.
    Seconds(6.f);
    EXPECT_EQ(delayed, 1);
}

// For a 0 to 10 tween, three incremental loops end at 10, 20 and 30. A yoyo's even loops run back
// to 0, so two loops rest at 0 and three at 10.
TEST_F(TweenKillTest, CompletingLoopedTweensLandsOnTheirLastLoopsEnd) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float expected;
    } cases[] = {
        {"restart", 3, LoopType::Restart, 10.f},
        {"yoyo even", 2, LoopType::Yoyo, 0.f},
        {"yoyo odd", 3, LoopType::Yoyo, 10.f},
        {"incremental", 3, LoopType::Incremental, 30.f},
        // Endless: the loop under way counts as the last (the second here).
        {"endless incremental", -1, LoopType::Incremental, 20.f},
        {"endless yoyo", -1, LoopType::Yoyo, 0.f},
        {"endless restart", -1, LoopType::Restart, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case becomes the current one, so no tween carries over to the
        // next case.
        Engine e;
        float value = 0.f;
        int completions = 0;
        int steps = 0;
        TweenHandle h = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completions; });
        e.RunFrames(6, 0.25f);  // 1.5 s: in the second loop
        ASSERT_EQ(steps, 1);
        h.Kill(true);
        EXPECT_FLOAT_EQ(value, c.expected);
        // The jump reports a single step however many loops it skips: with three loops, the second
        // and third ends together add one to the count.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(h.IsActive());
    }
}
