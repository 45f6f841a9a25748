/*
 * Changes the set of tweens from inside their own callbacks: killing, completing, creating,
 * replacing a callback and throwing, all while the manager is ticking. The expected results rest
 * on two rules: tweens advance in creation order, and one created during a tick first advances in
 * the next. The callbacks capture handles and counters by reference, so these are declared before
 * the tweens that use them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::TweenTest;

namespace {

class TweenReentrancyTest : public TweenTest {};

}  // namespace

TEST_F(TweenReentrancyTest, TweenKillingItselfInOnUpdateStopsThere) {
    GameObject* o = Make();
    int updates = 0;
    int completions = 0;
    // Declared before the tween is made, because the callback needs the handle that the assignment
    // fills in only afterwards.
    TweenHandle self;
    self = Tweens::LocalMove(o->transform(), {1.f, 0.f, 0.f}, 1.f)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { ++completions; });
    Seconds(2.f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    // Two linear frames of 0.125 s give 0.25; the value written before the killing callback stays
    // in place.
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0.25f);
}

TEST_F(TweenReentrancyTest, CompletingItselfInOnUpdateCompletesOnce) {
    GameObject* o = Make();
    int completions = 0;
    TweenHandle self;
    // Completing from the first update jumps to scale 4 and runs OnComplete within that call; the
    // interrupted tick must not then complete the tween again.
    self = Tweens::Scale(o->transform(), 4.f, 1.f).OnUpdate([&] { self.Complete(); }).OnComplete([&] {
        ++completions;
        self.Complete();  // already finishing: nothing
    });
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->transform().LocalScale().x, 4.f);
}

TEST_F(TweenReentrancyTest, ChainStartedFromOnCompleteBeginsInTheNextFrame) {
    // Grow with an elastic overshoot, then settle back, then show a button: 1.0 s + 1.5 s.
    GameObject* airbag = Make("airbag");
    airbag->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    bool shown = false;
    int frames = 0;
    Tweens::Scale(airbag->transform(), 2.f, 1.f).SetEase(Ease::OutElastic).OnComplete([&] {
        EXPECT_EQ(airbag->transform().LocalScale().x, 2.f);
        Tweens::Scale(airbag->transform(), 1.f, 1.5f).OnComplete([&] { shown = true; });
    });
    while (!shown && frames < 100) {
        engine.Step(kFrame);
        ++frames;
    }
    // Eight frames for the first tween and twelve for the second. Advancing the second in the
    // frame that created it would give 19.
    EXPECT_EQ(frames, 20);  // 2.5 s
    EXPECT_EQ(airbag->transform().LocalScale().x, 1.f);
}

// Creation order makes the first frame run `earlier`, then the killer, then `later`. The kill
// comes before `later` has had its turn, so its scale must still be 1.
TEST_F(TweenReentrancyTest, CallbackKillingOtherTweensSkipsTheOnesNotYetAdvanced) {
    GameObject* o = Make();
    std::vector<std::string> log;
    TweenHandle later;
    TweenHandle earlier = Tweens::To(0.f, 1.f, 1.f, [&](float) { log.push_back("earlier"); });
    Tweens::DelayedCall(nullptr, 0.125f, [&] {
        log.push_back("killer");
        later.Kill();
        earlier.Kill();
    });
    later = Tweens::Scale(o->transform(), 2.f, 1.f).OnUpdate([&] { log.push_back("later"); });
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "killer"}));
    EXPECT_EQ(o->transform().LocalScale().x, 1.f);
}

TEST_F(TweenReentrancyTest, KillAllFromACallbackStopsEverythingIncludingTheCaller) {
    int calls = 0;
    Tweens::DelayedCall(nullptr, 0.125f, [&] {
        ++calls;
        Tweens::KillAll();
    }).SetLoops(-1);
    Tweens::DelayedCall(nullptr, 0.125f, [&] { ++calls; });
    Frames(4);
    // The second call is due in the same frame but was created after the killer, so it is gone
    // before its turn; the endless loop ends as well.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

// The caller is itself among the tweens being completed, in the middle of its own update, and must
// still complete exactly once.
TEST_F(TweenReentrancyTest, KillAllCompletingFromACallbackCompletesOthersAndItselfOnce) {
    GameObject* o = Make();
    int ownCompletions = 0;
    int otherCompletions = 0;
    Tweens::To(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] { Tweens::KillAll(true); }).OnComplete([&] {
        ++ownCompletions;
    });
    Tweens::Scale(o->transform(), 3.f, 1.f).OnComplete([&] { ++otherCompletions; });
    Frames(3);
    EXPECT_EQ(ownCompletions, 1);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(o->transform().LocalScale().x, 3.f);
}

// Two freed slots can't hold 200 new tweens, so the manager has to take in many more while it is
// still running the callback that creates them.
TEST_F(TweenReentrancyTest, ManyTweensCreatedInsideTheTickWaitForTheNextFrame) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(Make());
    // Finished, collected tweens leave free slots: one for the creator, one for a new tween.
    Tweens::DelayedCall(nullptr, 0.f, [] {});
    Tweens::DelayedCall(nullptr, 0.f, [] {});
    Frames(1);
    int created = 0;
    Tweens::DelayedCall(nullptr, 0.f, [&] {
        for (GameObject* o : objects) {
            Tweens::LocalMove(o->transform(), {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
            ++created;
        }
    });
    Frames(1);
    ASSERT_EQ(created, 200);
    // Still 0 after the creating frame, for the tween in a reused slot as well; four frames later
    // all have moved 0.5 s of 1 s.
    for (GameObject* o : objects) EXPECT_EQ(o->transform().LocalPosition().x, 0.f);
    Frames(4);
    for (GameObject* o : objects) EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0.5f);
}

// Of the three steps, the first runs the original callback and the other two its replacement. The
// size test adds 1 if the captured string is intact and 100 if it is not.
TEST_F(TweenReentrancyTest, CallbackReplacingItselfWhileRunningIsSafe) {
    int first = 0;
    int second = 0;
    TweenHandle h;
    h = Tweens::DelayedCall(nullptr, 0.125f, [] {}).SetLoops(3).OnStepComplete([&] {
        std::string big(200, 'x');  // a capture too big for small storage
        h.OnStepComplete([&second, big] { second += big.size() == 200 ? 1 : 100; });
        ++first;  // uses this callback's own captures after replacing it
    });
    Frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenReentrancyTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture capture;
    GameObject* o = Make();
    Tweens::DelayedCall(nullptr, 0.125f, [] { throw std::runtime_error("boom"); });
    // Created after the throwing call, so it reaches its end in the same frame only if the tick
    // carries on past the exception.
    Tweens::Scale(o->transform(), 2.f, 0.125f);
    Frames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(o->transform().LocalScale().x, 2.f);
}

TEST_F(TweenReentrancyTest, KillInTheLastStepCallbackSkipsOnCompleteButCompleteDoesNot) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        Engine e;
        int steps = 0;
        int completions = 0;
        TweenHandle h;
        h = Tweens::DelayedCall(nullptr, 0.25f, [] {}).SetLoops(2).OnStepComplete([&] {
            // The second step is the last loop's end, just before OnComplete would run: a plain
            // kill cancels that callback, while a completing one still runs it once.
            if (++steps == 2) h.Kill(complete);
        });
        h.OnComplete([&] { ++completions; });
        // 2 s is four times what the two loops need, so a repeated step or completion would show
        // up in the counts.
        e.RunFrames(8, 0.25f);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}
