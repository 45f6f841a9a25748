/*
 * These tests pin down how tweens spend time: easing, delays, time scale, loops, and odd or
 * extreme durations. A test starts tweens through the static Tweens calls, steps an engine by
 * whole frames and compares the tweened value or the callbacks seen so far with numbers worked out
 * by hand. Most use the fixture's engine, whose frame is 0.125 s; the loop table builds its own
 * engine for each case, and the last test ticks the manager directly. Expected values depend on
 * the exact number of frames stepped, so changing a frame time means working the numbers out
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::ExpectVector;
using engine::tween_test::TweenTest;

namespace {

class TweenTimingTest : public TweenTest {};

}  // namespace

// Four frames reach the halfway point. The expected values go through EaseValue with kDefaultEase,
// so this keeps passing if another default is chosen. It covers three kinds of tween, since each
// could miss the default on its own: a transform, a getter and setter pair, and an integer
// counter.
TEST_F(TweenTimingTest, DefaultEaseIsUsedWhenNoneIsSet) {
    GameObject* o = Make();
    float value = 0.f;
    int counter = 0;
    Tweens::Scale(o->transform(), 3.f, 1.f);
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f);
    Tweens::To(0, 1000, 1.f, [&](int v) { counter = v; });
    Seconds(0.5f);
    const float eased = EaseValue(kDefaultEase, 0.5f);
    // The scale starts at 1 and ends at 3, hence 1 plus the eased share of 2.
    EXPECT_FLOAT_EQ(o->transform().LocalScale().x, 1.f + 2.f * eased);
    EXPECT_FLOAT_EQ(value, 10.f * eased);
    EXPECT_EQ(counter, Mathf::RoundToInt(1000.f * eased));
}

// InQuad at half time gives 0.5 * 0.5 = 0.25, so the scale is 1 + 2 * 0.25 = 1.5.
TEST_F(TweenTimingTest, SetEaseReplacesTheDefault) {
    GameObject* o = Make();
    Tweens::Scale(o->transform(), 3.f, 1.f).SetEase(Ease::InQuad);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(o->transform().LocalScale().x, 1.f + 2.f * 0.25f);
}

// The delay of 0.625 s is five frames. The first four stay inside it, with the object moved after
// the second; a start value captured at creation would be 0 and would end the test at 5 instead of
// 8.
TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayEnds) {
    GameObject* o = Make();
    std::vector<float> seen;
    Tweens::LocalMove(o->transform(), {10.f, 0.f, 0.f}, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.625f)
        .OnUpdate([&] { seen.push_back(o->transform().LocalPosition().x); });
    Frames(2);
    o->transform().SetLocalPosition({6.f, 0.f, 0.f});  // moved by someone else during the delay
    Frames(2);
    EXPECT_TRUE(seen.empty()) << "the delay must not touch the value";
    EXPECT_EQ(o->transform().LocalPosition().x, 6.f);
    // Nine frames are 1.125 s in all, so the play is at 0.5 and x is 6 + (10 - 6) * 0.5 = 8.
    Frames(5);  // 0.5 s past the delay
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 8.f);  // halfway from 6, not from 0
}

// The delay is two and a half frames long, so it ends in the middle of the third. If the rest of
// that frame were thrown away, the value would still be 0 here.
TEST_F(TweenTimingTest, TimeLeftOverFromTheDelayCarriesIntoThePlay) {
    float value = 0.f;
    Tweens::To(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.3125f);
    Frames(3);  // 0.375 s: 0.0625 s past the delay
    EXPECT_FLOAT_EQ(value, 0.0625f);
}

// Each pair differs only in its clock: the last argument of DelayedCall and SetUpdate(true) both
// select real time. Stopping the scale first and then doubling it shows that neither clock leaks
// into the other.
TEST_F(TweenTimingTest, RealTimeTweensIgnoreTheTimeScaleAndScaledOnesFollowIt) {
    GameObject* scaledObject = Make("scaled");
    GameObject* realObject = Make("real");
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(nullptr, 0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(nullptr, 0.5f, [&] { ++realCalls; }, true);
    Tweens::LocalMove(scaledObject->transform(), {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Tweens::LocalMove(realObject->transform(), {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).SetUpdate(true);

    engine.time().timeScale = 0.f;
    // 0.5 s of real time passes and no scaled time, so only the real call comes due and only the
    // real move gets halfway.
    Frames(4);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_FLOAT_EQ(realObject->transform().LocalPosition().x, 0.5f);
    EXPECT_EQ(scaledObject->transform().LocalPosition().x, 0.f);

    engine.time().timeScale = 2.f;
    Frames(2);  // 0.25 s real, 0.5 s scaled
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_FLOAT_EQ(scaledObject->transform().LocalPosition().x, 0.5f);
    // Real time is now 0.5 + 0.25 = 0.75 s; the doubled scale must not show here.
    EXPECT_FLOAT_EQ(realObject->transform().LocalPosition().x, 0.75f);
}

// One table covers the loop types. A loop lasts 1 s and runs from 0 to 10, so a sample can be read
// as loop number plus fraction. In the incremental case 2.25 s is a quarter into the third loop,
// which starts at 20, giving 22.5. In the eased yoyo, 1.5 s is half of the way back, where InQuad
// gives 0.25 * 10 = 2.5.
TEST_F(TweenTimingTest, LoopTypesPlayEachLoopAsDocumented) {
    struct Sample {
        float at;  // seconds since start
        float value;
    };
    struct Case {
        const char* name;
        LoopType type;
        // A count of -1 loops without end.
        int loops;
        Ease ease;
        // Samples must be in rising order of time, because the clock runs on from one to the next.
        // Times are multiples of 0.25, the step used below, so each is hit exactly.
        std::vector<Sample> samples;
    } cases[] = {
        {"restart", LoopType::Restart, 3, Ease::Linear, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.75f, 7.5f}, {4.f, 10.f}}},
        {"yoyo odd", LoopType::Yoyo, 3, Ease::Linear, {{0.25f, 2.5f}, {1.25f, 7.5f}, {2.5f, 5.f}, {4.f, 10.f}}},
        {"yoyo even ends at start", LoopType::Yoyo, 2, Ease::Linear, {{0.75f, 7.5f}, {1.75f, 2.5f}, {3.f, 0.f}}},
        // The backward loop retraces the same curve: at 1.25 s it is where 0.75 s was.
        {"yoyo eased", LoopType::Yoyo, 2, Ease::InQuad, {{0.75f, 5.625f}, {1.25f, 5.625f}, {1.5f, 2.5f}, {2.f, 0.f}}},
        {"incremental", LoopType::Incremental, 3, Ease::Linear, {{0.5f, 5.f}, {1.5f, 15.f}, {2.25f, 22.5f}, {5.f, 30.f}}},
        {"endless restart", LoopType::Restart, -1, Ease::Linear, {{0.5f, 5.f}, {10.5f, 5.f}, {20.25f, 2.5f}}},
        {"endless yoyo", LoopType::Yoyo, -1, Ease::Linear, {{0.5f, 5.f}, {1.25f, 7.5f}, {11.25f, 7.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        float value = 0.f;
        TweenHandle h =
            Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f).SetEase(c.ease).SetLoops(c.loops, c.type);
        float now = 0.f;
        for (const Sample& s : c.samples) {
            while (now < s.at) {
                e.Step(0.25f);
                now += 0.25f;
            }
            EXPECT_NEAR(value, s.value, 1e-4f) << "at " << s.at;
        }
        // The last sample of each finite case lies at or after the end of its final loop, so the
        // handle must be inactive by then, while the endless ones are still running.
        EXPECT_EQ(h.IsActive(), c.loops < 0);
    }
}

// Each new loop starts from where the last one ended. The last check is half a loop after 180, so
// 180 + 45 = 225.
TEST_F(TweenTimingTest, IncrementalRotationKeepsTurning) {
    GameObject* o = Make();
    Tweens::LocalRotate(o->transform(), {0.f, 0.f, 90.f}, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Seconds(1.f);
    EXPECT_NEAR(o->transform().LocalEulerAngles().z, 90.f, 1e-3f);
    Seconds(1.f);
    EXPECT_NEAR(o->transform().LocalEulerAngles().z, 180.f, 1e-3f);  // two loops: +90 twice
    Seconds(0.5f);
    EXPECT_NEAR(o->transform().LocalEulerAngles().z, 225.f, 1e-3f);
}

TEST_F(TweenTimingTest, IncrementalLoopsOfAFullTurnAddUp) {
    // A full turn looks like no turn on the transform; the tweened angle itself must grow.
    float angle = 0.f;
    Tweens::To([&] { return angle; }, [&](float v) { angle = v; }, 360.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Seconds(2.f);
    EXPECT_FLOAT_EQ(angle, 720.f);
    // A quarter of the third loop adds 90 to the 720 already reached.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(angle, 810.f);

    // On a transform, a tween to 360 really turns (halfway is 180, not "already there").
    GameObject* o = Make();
    Tweens::LocalRotate(o->transform(), {0.f, 0.f, 360.f}, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(o->transform().LocalEulerAngles().z, 180.f, 1e-3f);
}

// The short way from 359 to 0 is one degree forward. A tween that interpolated the raw numbers
// would run back through 180 and fail in the samples between.
TEST_F(TweenTimingTest, RotationFromJustBelowAFullTurnDoesNotSpin) {
    GameObject* o = Make();
    o->transform().SetLocalEulerAngles({0.f, 0.f, 359.f});
    std::vector<float> z;
    Tweens::LocalRotate(o->transform(), {0.f, 0.f, 0.f}, 1.f).OnUpdate([&] {
        // DeltaAngle turns 359 into -1, so the samples run from -1 to 0 without a jump where the
        // angle wraps.
        z.push_back(Mathf::DeltaAngle(0.f, o->transform().LocalEulerAngles().z));
    });
    Seconds(1.f);
    for (float a : z) EXPECT_NEAR(a, -0.5f, 0.51f);  // stays between -1 and 0
}

// Calls are due at 0.25, 0.5, 0.75, 1.0 and 1.25 s. The long step ends at 0.625 + 0.75 = 1.375 s
// and so passes the last three, each of which must be made.
TEST_F(TweenTimingTest, EndlessDelayedCallRunsOncePerLoopEvenWhenAFrameSpansSeveral) {
    int calls = 0;
    Tweens::DelayedCall(nullptr, 0.25f, [&] { ++calls; }, true).SetLoops(-1);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(3);  // 0.625 s in all
    EXPECT_EQ(calls, 2);
    engine.Step(0.75f);  // real time is not capped: three more loop ends in one frame
    EXPECT_EQ(calls, 5);
}

// Three loops of 0.1 s fit in one step of 1 s. In each loop the call itself comes before
// OnStepComplete, and OnComplete follows once, after the last step.
TEST_F(TweenTimingTest, FiniteLoopsEndingInOneFrameRunEachStepThenComplete) {
    std::vector<char> events;
    Tweens::DelayedCall(nullptr, 0.1f, [&] { events.push_back('c'); }, true)
        .SetLoops(3)
        .OnStepComplete([&] { events.push_back('s'); })
        .OnComplete([&] { events.push_back('C'); });
    engine.Step(1.f);
    EXPECT_EQ(events, (std::vector<char>{'c', 's', 'c', 's', 'c', 's', 'C'}));
    // The finished tween must add nothing more, so the count stays at 3 * 2 + 1 = 7.
    engine.Step(1.f);
    EXPECT_EQ(events.size(), 7u);
}

// Even with no duration the tween waits for a frame: the handle is still active right after
// creation, which leaves room to attach OnComplete.
TEST_F(TweenTimingTest, ZeroDurationFinishesOnTheFirstFrame) {
    GameObject* o = Make();
    int completions = 0;
    TweenHandle h = Tweens::Scale(o->transform(), 4.f, 0.f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(o->transform().LocalScale().x, 4.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTimingTest, IntegerCounterWaitsForItsDelayThenCountsToTheEnd) {
    std::vector<int> seen;
    Tweens::To(0, 100, 1.f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(1);
    EXPECT_TRUE(seen.empty());
    // Frames two to ten play the times 0, 0.125 and so on up to 1, which makes nine calls with
    // both ends included.
    Frames(9);  // the delay ends at the second frame, which shows 0
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 12);  // 12.5 rounds to even
    EXPECT_EQ(seen.back(), 100);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
}

// Durations that are negative, NaN or close to zero must still finish, without hanging or
// spreading NaN into the value.
TEST_F(TweenTimingTest, AbsurdTimesAndDurationsStayDefined) {
    GameObject* o = Make();
    float value = 0.f;
    int calls = 0;
    Tweens::Scale(o->transform(), 2.f, -1.f);                        // negative: instant
    Tweens::To(0.f, 1.f, std::nanf(""), [&](float v) { value = v; });  // NaN: instant
    // At 1e-30 s a loop, one tick would hold far more loop ends than could be run. The negative
    // delay must not hold the calls back.
    Tweens::DelayedCall(nullptr, 1e-30f, [&] { ++calls; }, true).SetLoops(-1).SetDelay(-5.f);
    // Ticking the manager directly hands it the infinite and huge times unchanged by the engine's
    // own step.
    Manager().Tick(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
    Manager().Tick(1e30f, 1e30f);
    EXPECT_EQ(o->transform().LocalScale().x, 2.f);
    EXPECT_EQ(value, 1.f);
    // Each of the two ticks stops at the limit of kMaxLoopsPerTick calls.
    EXPECT_EQ(calls, 2 * TweenManager::kMaxLoopsPerTick);
}
