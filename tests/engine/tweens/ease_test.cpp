/*
 * Checks the curves behind EaseValue without any engine. One group of tests runs over kAllEases,
 * holding every curve to exact ends, clamped progress and no jump near the ends. The other pins
 * chosen curves to hand-worked values and confirms which of them leave the range from 0 to 1.
 */
#include "engine/tweens/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(ToString(ease));
        EXPECT_EQ(EaseValue(ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(ease, 1.f), 1.f);
        // Progress outside the tween clamps to the ends; NaN counts as the start.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(ease, 7.f), 1.f);
        EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.f);
        EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::infinity()), 1.f);
    }
}

TEST(EaseTest, CurvesAreContinuousNearTheirEnds) {
    // A curve with a jump at either end would make a finishing tween snap.
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(ToString(ease));
        // A tolerance of 0.01 over a step of 1e-4 still lets a steep curve through, up to an
        // average slope of 100.
        EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.f, 0.01f);
        EXPECT_NEAR(EaseValue(ease, 1.f - 1e-4f), 1.f, 0.01f);
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InSine, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OvershootingCurvesLeaveTheRange) {
    // The maximum starts at 0, so it can't show a dip below the range; InBack is therefore sampled
    // directly.
    auto maxOver = [](Ease ease) {
        float m = 0.f;
        for (int i = 1; i < 1000; ++i) m = std::fmax(m, EaseValue(ease, static_cast<float>(i) / 1000.f));
        return m;
    };
    EXPECT_GT(maxOver(Ease::OutBack), 1.05f);
    EXPECT_GT(maxOver(Ease::OutElastic), 1.2f);  // the first swing of the elastic goes well past
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
    EXPECT_LE(maxOver(Ease::OutQuad), 1.f);
    EXPECT_LE(maxOver(Ease::OutBounce), 1.f);
}
