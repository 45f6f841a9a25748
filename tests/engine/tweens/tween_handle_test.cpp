/*
 * Exercises TweenHandle as a weak reference to a tween: calls through a handle that was never set,
 * has finished, was killed or belongs to another engine must do nothing. The tests start tweens
 * through Tweens, advance the fixture's engine with Frames, and read back transforms and
 * completion counts. A frame lasts 0.125 s, so eight frames make up one second.
 */
#include "engine/tweens/tween_handle.h"

#include <gtest/gtest.h>

#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::TweenTest;

namespace {

class TweenHandleTest : public TweenTest {};

}  // namespace

TEST_F(TweenHandleTest, NeverMadeHandleIsInertEverywhere) {
    const TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    none.Kill();
    none.Kill(true);
    none.Complete();
    none.Pause();
    // The setters chain on an empty handle too, and FAIL would fire if the callback were ever
    // stored and run.
    none.SetEase(Ease::Linear).SetDelay(1.f).SetLoops(3).OnComplete([] { FAIL(); });
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

// Both managers hand out the same slot numbers, so a handle that compared slots alone would take
// the foreign tween for `own`.
TEST_F(TweenHandleTest, HandleFromAnotherEngineNeverMatches) {
    GameObject* mine = Make("mine");
    int myCompletions = 0;
    TweenHandle own = Tweens::Scale(mine->transform(), 2.f, 1.f).OnComplete([&] { ++myCompletions; });
    TweenHandle foreign;
    {
        Engine other;  // current while it lives; its manager numbers slots from 0 as well
        GameObject* o = other.CreateGameObject("o");
        foreign = Tweens::Scale(o->transform(), 2.f, 1.f);
        EXPECT_TRUE(foreign.IsActive());
        EXPECT_FALSE(own.IsActive());  // not visible from the other engine
    }
    EXPECT_FALSE(foreign.IsActive());
    // Had this matched `own`, the scale would jump to 2 and the completion would count.
    foreign.Kill(true);
    EXPECT_TRUE(own.IsActive());
    EXPECT_EQ(myCompletions, 0);
    EXPECT_EQ(mine->transform().LocalScale().x, 1.f);
}

// A slot is reused once its tween is collected, so the old handle has to tell the two tweens apart
// by more than the slot.
TEST_F(TweenHandleTest, KillAfterFinishIsHarmlessAndNeverReachesTheSlotsNextTween) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    int completions = 0;
    TweenHandle first = Tweens::Scale(a->transform(), 2.f, 0.25f).OnComplete([&] { ++completions; });
    Frames(2);  // finishes, then its slot is freed at the end of a tick
    ASSERT_FALSE(first.IsActive());
    ASSERT_EQ(completions, 1);

    // The freed slot goes to the next tween; the old handle must not reach it.
    int secondCompletions = 0;
    TweenHandle second = Tweens::LocalMove(b->transform(), {4.f, 0.f, 0.f}, 1.f)
                             .SetEase(Ease::Linear)
                             .OnComplete([&] { ++secondCompletions; });
    first.Kill();
    first.Kill(true);
    first.Complete();
    first.Pause();
    first.SetLoops(-1).SetEase(Ease::OutElastic).OnComplete([] { FAIL() << "reached another tween"; });
    EXPECT_FALSE(first.IsActive());
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.IsPlaying());

    // Four frames are 0.5 s of a linear 1 s move to 4, so x is 2; a setter that had leaked through
    // `first` would change this.
    Frames(4);  // half of the second tween
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 2.f);
    Frames(4);
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 4.f);
    EXPECT_EQ(secondCompletions, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a->transform().LocalScale().x, 2.f);
}

TEST_F(TweenHandleTest, KillTwiceAndCompleteAfterKillDoNothingMore) {
    GameObject* o = Make();
    int completions = 0;
    TweenHandle h = Tweens::Scale(o->transform(), 3.f, 1.f).OnComplete([&] { ++completions; });
    Frames(1);
    // Kill without completing must freeze the scale here, neither returning it to 1 nor jumping it
    // to 3.
    const float reached = o->transform().LocalScale().x;
    h.Kill();
    h.Kill();
    h.Complete();
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(o->transform().LocalScale().x, reached);
}

TEST_F(TweenHandleTest, CompleteJumpsToTheEndOnceAndIsIdempotent) {
    GameObject* o = Make();
    int completions = 0;
    TweenHandle h = Tweens::Scale(o->transform(), 3.f, 1.f).SetDelay(5.f).OnComplete([&] { ++completions; });
    h.Complete();  // even before its delay ran out
    h.Complete();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(o->transform().LocalScale(), (Vector3{3.f, 3.f, 3.f}));
    EXPECT_EQ(completions, 1);
    // 50 frames are 6.25 s, past the 5 s delay plus the 1 s duration, so a tween left running
    // would complete a second time here.
    Frames(50);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandleTest, PauseHoldsTheTweenUntilPlay) {
    GameObject* o = Make();
    TweenHandle h = Tweens::LocalMove(o->transform(), {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Frames(2);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // The 2.5 s spent paused don't count: x stays at 0.25 from the first two frames, and six more
    // after Play supply the missing 0.75 s.
    Frames(20);
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0.25f);
    h.Play();
    Frames(6);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 1.f);
}
