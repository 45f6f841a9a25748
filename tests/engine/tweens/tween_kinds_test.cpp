/*
 * Runs each kind of tween to its end and checks the values it passes through and where it rests:
 * punch, scale, move, rotate, material colour and getter/setter pairs. Linear easing is set
 * wherever a midpoint is compared, so that the expected value is a plain fraction of the way. End
 * values are mostly compared exactly, because a tween has to land on its target and not merely
 * near it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "tests/engine/tweens/tween_test_support.h"

using namespace engine;
using engine::tween_test::ExpectVector;
using engine::tween_test::TweenTest;

namespace {

class TweenKindsTest : public TweenTest {};

}  // namespace

// The cases vary frame length, easing, looping and out-of-range settings, since none of these may
// shift the resting scale or push the swing past the strength.
TEST_F(TweenKindsTest, PunchScaleOscillatesAndEndsExactlyWhereItStarted) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 strength;
        float duration;
        int vibrato;
        float elasticity;
        float frame;
        Ease ease;
        int loops;
    } cases[] = {
        {"earnings label", {1.f, 1.f, 1.f}, {0.2f, 0.2f, 0.2f}, 0.1f, 10, 1.f, 1.f / 60.f, kDefaultEase, 1},
        {"play button", {1.f, 1.f, 1.f}, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.f, 1.f / 30.f, kDefaultEase, 1},
        {"odd start, mixed axes", {2.f, 3.f, 0.7f}, {1.f, 0.f, -0.5f}, 0.5f, 3, 0.f, 0.07f, Ease::Linear, 1},
        {"overshooting ease", {1.f, 1.f, 1.f}, {0.5f, 0.5f, 0.5f}, 0.3f, 10, 0.5f, 0.01f, Ease::OutBack, 1},
        {"looped", {1.f, 1.f, 1.f}, {0.3f, 0.3f, 0.3f}, 0.25f, 8, 1.f, 0.02f, Ease::Linear, 3},
        {"no vibrato, bad elasticity", {1.f, 1.f, 1.f}, {0.3f, 0.3f, 0.3f}, 0.25f, -4, -3.f, 0.02f, Ease::Linear, 1},
        {"huge vibrato", {1.f, 1.f, 1.f}, {0.3f, 0.3f, 0.3f}, 0.25f, 2000000000, 7.f, 0.02f, Ease::Linear, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* o = e.CreateGameObject("o");
        o->transform().SetLocalScale(c.start);
        TweenHandle h = Tweens::PunchScale(o->transform(), c.strength, c.duration, c.vibrato, c.elasticity)
                            .SetEase(c.ease)
                            .SetLoops(c.loops);
        float furthest = 0.f;
        float belowStart = 0.f;  // the furthest swing against the strength's direction
        // The slowest case, three loops of 0.25 s at 0.02 s a frame, needs about 38 steps; the cap
        // of 200 only keeps a tween that never ends from hanging the test.
        for (int i = 0; i < 200 && h.IsActive(); ++i) {
            e.Step(c.frame);
            const Vector3 offset = o->transform().LocalScale() - c.start;
            // Projecting on the strength's direction gives one signed number for all axes. With
            // strength (1, 0, -0.5), x growing and z shrinking both count as positive, and a
            // negative result is a swing to the far side.
            const float along = Vector3::Dot(offset, c.strength.Normalized());
            furthest = std::fmax(furthest, offset.Magnitude());
            belowStart = std::fmin(belowStart, along);
        }
        EXPECT_FALSE(h.IsActive());
        EXPECT_GT(furthest, 0.f);
        EXPECT_LE(furthest, c.strength.Magnitude() + 1e-5f);
        const Vector3 end = o->transform().LocalScale();
        // Compared without tolerance, because a tiny leftover would add up over repeated punches
        // on the same object.
        EXPECT_EQ(end.x, c.start.x);
        EXPECT_EQ(end.y, c.start.y);
        EXPECT_EQ(end.z, c.start.z);
        // With no elasticity the punch may only return to the start, never cross it; the case with
        // -3 has to behave like 0.
        if (c.elasticity <= 0.f) {
            EXPECT_GE(belowStart, -1e-6f);
        }
    }
}

TEST_F(TweenKindsTest, PunchCompletedEarlyAlsoRestsAtTheStart) {
    GameObject* o = Make();
    o->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    TweenHandle h = Tweens::PunchScale(o->transform(), {0.2f, 0.2f, 0.2f}, 1.f);
    Frames(3);
    // Makes sure the punch has moved the scale, or the check after Complete would prove nothing.
    ASSERT_NE(o->transform().LocalScale().x, 1.5f);
    h.Complete();
    EXPECT_EQ(o->transform().LocalScale().x, 1.5f);
}

TEST_F(TweenKindsTest, ScaleMoveAndRotateLandOnTheirTargets) {
    GameObject* parent = Make("parent");
    parent->transform().SetLocalPosition({10.f, 0.f, 0.f});
    parent->transform().SetLocalScale({2.f, 2.f, 2.f});
    GameObject* child = engine.CreateGameObject("child", parent);
    GameObject* other = Make("other");
    Tweens::Scale(*other, {1.f, 2.f, 3.f}, 0.5f);
    Tweens::Scale(child->transform(), 0.5f, 0.5f);
    Tweens::Move(child->transform(), {4.f, 6.f, 0.f}, 0.5f);  // world position
    Tweens::Rotate(other->transform(), {0.f, 0.f, 45.f}, 0.5f);
    Seconds(0.5f);
    ExpectVector(other->transform().LocalScale(), {1.f, 2.f, 3.f}, 0.f);
    ExpectVector(child->transform().LocalScale(), {0.5f, 0.5f, 0.5f}, 0.f);
    ExpectVector(child->transform().Position(), {4.f, 6.f, 0.f}, 1e-5f);
    // The parent sits at x = 10 with scale 2, so world (4, 6, 0) is local ((4 - 10) / 2, 6 / 2, 0)
    // = (-3, 3, 0).
    ExpectVector(child->transform().LocalPosition(), {-3.f, 3.f, 0.f}, 1e-5f);
    EXPECT_NEAR(other->transform().EulerAngles().z, 45.f, 1e-3f);
}

// The start is read when the delay ends, not at creation: 5 + 2 = 7, where reading it at creation
// would give 1 + 2 = 3.
TEST_F(TweenKindsTest, RelativeEndIsAnOffsetFromTheStart) {
    GameObject* o = Make();
    o->transform().SetLocalPosition({1.f, 1.f, 0.f});
    Tweens::LocalMove(o->transform(), {2.f, 0.f, 0.f}, 0.25f).SetRelative().SetDelay(0.25f);
    Frames(1);
    o->transform().SetLocalPosition({5.f, 1.f, 0.f});  // the offset applies from where it starts
    Frames(4);
    ExpectVector(o->transform().LocalPosition(), {7.f, 1.f, 0.f}, 0.f);
}

TEST_F(TweenKindsTest, MaterialColourRunsFromItsPresentValue) {
    auto material = std::make_shared<Material>("paint", Color{1.f, 0.f, 0.f, 1.f});
    const Color target{0.f, 0.f, 1.f, 0.5f};
    Tweens::ColorTo(material, target, 1.f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(material->color.r, 0.75f);
    // A repaint mid-way: kill the running one, tween on from the colour reached.
    EXPECT_EQ(Tweens::Kill(material), 1);
    // Red is 0.75 here, so halfway to green it must be 0.375; starting again from the material's
    // original red would give 0.5.
    const Color reached = material->color;
    const Color green{0.f, 1.f, 0.f, 1.f};
    Tweens::ColorTo(material, green, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(material->color.r, reached.r * 0.5f);
    EXPECT_FLOAT_EQ(material->color.g, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(material->color.r, green.r);
    EXPECT_EQ(material->color.g, green.g);
    EXPECT_EQ(material->color.a, green.a);
}

// The getters return by value for the vectors and by const reference for the colour, so both forms
// have to be accepted.
TEST_F(TweenKindsTest, GetterSetterTweensForEveryValueType) {
    Vector2 v2{};
    Vector3 v3{1.f, 1.f, 1.f};
    Color color = Color::Black();
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4.f, -4.f}, 1.f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3.f, 5.f, 7.f}, 1.f).SetEase(Ease::Linear);
    Tweens::To([&]() -> const Color& { return color; }, [&](Color c) { color = c; }, Color::White(), 1.f)
        .SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(v2.x, 2.f);
    EXPECT_FLOAT_EQ(v2.y, -2.f);
    // Each axis is halfway between 1 and its target: (1 + 3) / 2 = 2, (1 + 5) / 2 = 3 and (1 + 7)
    // / 2 = 4.
    ExpectVector(v3, {2.f, 3.f, 4.f});
    EXPECT_FLOAT_EQ(color.g, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(v3.z, 7.f);
    EXPECT_EQ(color.b, 1.f);
}

// A null target must create no tween at all, which the active count confirms beyond the inactive
// handles.
TEST_F(TweenKindsTest, NullTargetsGiveEmptyHandles) {
    Transform* noTransform = nullptr;
    GameObject* noObject = nullptr;
    Material* noMaterial = nullptr;
    EXPECT_FALSE(Tweens::Scale(noTransform, 2.f, 1.f).IsActive());
    EXPECT_FALSE(Tweens::LocalMove(noObject, {}, 1.f).IsActive());
    EXPECT_FALSE(Tweens::PunchScale(noObject, {1.f, 1.f, 1.f}, 1.f).IsActive());
    EXPECT_FALSE(Tweens::ColorTo(noMaterial, Color::White(), 1.f).IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0);
}
