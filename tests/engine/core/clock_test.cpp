#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// After weeks of play the clocks still add up every frame and physics keeps stepping (in
// single precision a 0.02 s step stopped adding up at 2^19 s and the frame loop hung).
TEST(Clocks, StayExactAfterWeeksAndPhysicsKeepsStepping) {
    engine::Engine e;
    const double weeks = 3.0 * 7 * 24 * 3600;
    e.time().time = e.time().unscaledTime = e.time().fixedTime = weeks;
    e.Step(1.f / 50.f);
    e.Step(1.f / 50.f);
    EXPECT_NEAR(e.time().time - weeks, 0.04, 1e-6);
    EXPECT_NEAR(e.time().unscaledTime - weeks, 0.04, 1e-6);
    EXPECT_GT(e.time().fixedTime, weeks);
}

// A physics step far smaller than the frame runs a bounded number of times; the backlog is
// dropped rather than stalling the frame.
TEST(Clocks, ATinyPhysicsStepCannotStallAFrame) {
    engine::Engine e;
    e.time().fixedDeltaTime = 1e-9f;
    e.Step(0.1f);
    EXPECT_DOUBLE_EQ(e.time().fixedTime, e.time().time);
}

}  // namespace
