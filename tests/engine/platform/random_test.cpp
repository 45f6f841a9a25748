/*
 * Exercises the seeded generator at its edges. Integer draws leave out the upper bound and fall
 * back to the first argument when the range is empty or reversed, while float draws may return
 * either bound and accept them in any order. Each test builds its own Random from a fixed seed, so
 * runs repeat exactly and no state passes between tests.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    Random random(1);
    const int cases[][2] = {{5, 5}, {5, 4}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}, {0, -1}};
    for (const auto& c : cases) EXPECT_EQ(random.Range(c[0], c[1]), c[0]);
}

TEST(RandomTest, IntRangeStaysInsideAndReachesBothEnds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The half-open range holds -2, -1, 0, 1 and 2, so five distinct values prove that both ends
    // are reached.
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which overflows a signed int if computed as max - min.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<float> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.Range(0.0f, 10.0f) + static_cast<float>(a.Range(0, 1000)));
        vb.push_back(b.Range(0.0f, 10.0f) + static_cast<float>(b.Range(0, 1000)));
        vc.push_back(c.Range(0.0f, 10.0f) + static_cast<float>(c.Range(0, 1000)));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // After 100 draws, seeding again must rewind to the start, so the next pair equals the first
    // entry.
    a.Seed(42);
    EXPECT_EQ(a.Range(0.0f, 10.0f) + static_cast<float>(a.Range(0, 1000)), va[0]);
}

TEST(RandomTest, FloatRangeIsInclusiveAndOrderFree) {
    Random random(3);
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {-5.0f, 5.0f}, {2.5f, 2.5f}, {-1e38f, 1e38f}};
    for (const Case& c : cases) {
        const float low = std::fmin(c.a, c.b);
        const float high = std::fmax(c.a, c.b);
        for (int i = 0; i < 500; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    // A NaN bound must come out as NaN, not be replaced by the other bound.
    EXPECT_TRUE(std::isnan(random.Range(std::nanf(""), 1.0f)));
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

}  // namespace
}  // namespace engine
