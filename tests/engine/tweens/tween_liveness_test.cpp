/*
 * Checks that a tween dies with whatever its life hangs on: a target object, an owning component,
 * a linked object, a shared material or the engine itself. Each test starts tweens, removes that
 * object at an awkward moment, then runs frames well past the planned end. Neither setters nor
 * user callbacks may run after the removal, and completing such a tween must not bring them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::TweenTest;

namespace {

class TweenLivenessTest : public TweenTest {};

class Owner : public Component {
    VS_CLASS(Owner)
};

// Every callback of a tween counts here; none may run once its object is gone.
struct Calls {
    int any = 0;
    // The callbacks capture `this`, so the Calls object must stay where it is for as long as the
    // tween can run them.
    void Hook(TweenHandle h) {
        h.OnUpdate([this] { ++any; }).OnStepComplete([this] { ++any; }).OnComplete([this] { ++any; });
    }
};

}  // namespace

// Each row ties its tween to the victim by a different route: as direct target, as owner of a
// delayed call, through SetTarget, or through SetLink.
TEST_F(TweenLivenessTest, DestroyedTargetStopsSilentlyForEveryKind) {
    struct Case {
        const char* name;
        // Starts a tween whose life hangs on `victim` (a game object with an Owner component).
        std::function<TweenHandle(GameObject& victim, int& sideEffects)> start;
    } cases[] = {
        {"scale", [](GameObject& v, int&) { return Tweens::Scale(v.transform(), 2.f, 1.f); }},
        {"local move", [](GameObject& v, int&) { return Tweens::LocalMove(v, {1.f, 2.f, 3.f}, 1.f); }},
        {"world move", [](GameObject& v, int&) { return Tweens::Move(v, {1.f, 2.f, 3.f}, 1.f); }},
        {"punch", [](GameObject& v, int&) { return Tweens::PunchScale(v.transform(), {1.f, 1.f, 1.f}, 1.f); }},
        {"rotate", [](GameObject& v, int&) { return Tweens::LocalRotate(v, {0.f, 0.f, 90.f}, 1.f).SetLoops(-1); }},
        {"delayed call owner",
         [](GameObject& v, int& n) { return Tweens::DelayedCall(v.GetComponent<Owner>(), 0.3f, [&n] { ++n; }); }},
        {"counter with target",
         [](GameObject& v, int& n) { return Tweens::To(0, 9, 1.f, [&n](int) { ++n; }).SetTarget(v.GetComponent<Owner>()); }},
        {"counter with link",
         [](GameObject& v, int& n) { return Tweens::To(0.f, 9.f, 1.f, [&n](float) { ++n; }).SetLink(&v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* victim = e.CreateGameObject("victim");
        victim->AddComponent<Owner>();
        int sideEffects = 0;
        Calls calls;
        TweenHandle h = c.start(*victim, sideEffects);
        calls.Hook(h);
        e.Step(0.125f);
        // Some rows have already counted during the first step, so later checks compare with this
        // snapshot instead of zero.
        const int effectsBefore = sideEffects;
        const int callsBefore = calls.any;
        e.Destroy(victim);
        // 20 frames are 2.5 s, beyond every finite duration in the table; the endless rotation can
        // only have become inactive because its target died.
        e.RunFrames(20, 0.125f);  // the victim's memory is freed at the first frame's end
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(sideEffects, effectsBefore);
        EXPECT_EQ(calls.any, callsBefore);
        // Completing what is gone runs nothing either.
        h.Kill(true);
        Tweens::KillAll(true);
        EXPECT_EQ(calls.any, callsBefore);
        EXPECT_EQ(sideEffects, effectsBefore);
    }
}

// The tween must not keep the material alive: if it shared ownership, reset would free nothing and
// the tween would run on to count a completion.
TEST_F(TweenLivenessTest, MaterialColourTweenStopsWhenTheMaterialIsReleased) {
    auto material = std::make_shared<Material>("paint", Color::Black());
    int completions = 0;
    TweenHandle h = Tweens::ColorTo(material, Color::White(), 1.f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(material->color.r, 0.5f);
    material.reset();
    Seconds(1.f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 0);
}

// The first frame logs one update. The second reaches scale 2, logs another and destroys the
// object, which must cancel the step and completion callbacks still due in that same frame.
TEST_F(TweenLivenessTest, TargetDestroyedByItsOwnCallbackGetsNoFurtherCallbacks) {
    GameObject* o = Make();
    std::vector<std::string> log;
    Tweens::Scale(o->transform(), 2.f, 0.25f)
        .OnUpdate([&] {
            log.push_back("update");
            if (o->transform().LocalScale().x == 2.f) engine.Destroy(o);  // last frame, before step and completion
        })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); });
    Frames(2);
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update"}));
}

// Both calls fall due in the second frame, so the owner's liveness has to be checked right before
// its callback runs, not once at the start of the tick.
TEST_F(TweenLivenessTest, DelayedCallWhoseOwnerDiesEarlierInTheSameFrameNeverRuns) {
    GameObject* o = Make();
    Owner* owner = o->AddComponent<Owner>();
    int calls = 0;
    Tweens::DelayedCall(nullptr, 0.25f, [&] { engine.Destroy(o); });  // runs first: created first
    Tweens::DelayedCall(owner, 0.25f, [&] { ++calls; });
    Frames(4);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenLivenessTest, TargetDestroyedDuringTheDelayIsNeverTouched) {
    GameObject* o = Make();
    int calls = 0;
    TweenHandle h = Tweens::Scale(o->transform(), 2.f, 1.f).SetDelay(1.f).OnUpdate([&] { ++calls; });
    // Only 0.25 s of the 1 s delay has passed, so the tween hasn't yet read or written the scale
    // when its target goes.
    Frames(2);
    engine.Destroy(o);
    // Long enough for the rest of the delay and the whole duration, had the tween survived.
    Seconds(3.f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenLivenessTest, TweensOfAnEngineThatIsDestroyedNeverRun) {
    int calls = 0;
    {
        Engine other;
        GameObject* o = other.CreateGameObject("o");
        Tweens::Scale(o->transform(), 2.f, 1.f).OnComplete([&] { ++calls; });
        Tweens::DelayedCall(nullptr, 0.1f, [&] { ++calls; });
        // Half of the 0.1 s delay, so both tweens are still pending when `other` is destroyed at
        // the end of the block.
        other.Step(0.05f);
    }
    Seconds(2.f);
    EXPECT_EQ(calls, 0);
}
