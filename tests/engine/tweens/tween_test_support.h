#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tweens/tweens.h"

namespace engine::tween_test {

// A fresh engine per test, stepped with frame times that add up exactly in binary.
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    void Frames(int n, float dt = kFrame) { engine.RunFrames(n, dt); }
    // Frames of kFrame covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    GameObject* Make(const char* name = "Object") { return engine.CreateGameObject(name); }
    TweenManager& Manager() { return engine.Service<TweenManager>(); }

    Engine engine;
};

inline void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::tween_test
