/*
 * Fixes the conventions and edge behaviour of the math types: quaternions, vectors, scalar
 * helpers, colours and rectangles. Most tests are tables of inputs and expected results run
 * through one loop, and identities that must hold for any input are checked next to them. Angles
 * are in degrees, axes are left-handed with y up and z forward, and Euler angles turn about z,
 * then x, then y. NaN, infinity and zero-length inputs are expected to give a defined result
 * rather than spread.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared on the circle, so 359.9999 and 0 are neighbours.
void ExpectSameAngles(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.f, tolerance) << "x " << actual.x;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.f, tolerance) << "y " << actual.y;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.f, tolerance) << "z " << actual.z;
}

// The two columns differ wherever several triples describe the same rotation, as the reported
// angles follow one fixed form.
struct EulerCase {
    Vector3 input;
    Vector3 expected;  // the canonical angles EulerAngles() should report
};

TEST(QuaternionTest, EulerRoundTrips) {
    // Whole turns drop out, so (45, 370, 725) gives y = 370 - 360 = 10 and z = 725 - 720 = 5. With
    // x at 90 and z folded into y, (90, 0, 45) gives 0 - 45 = -45, reported as 315; at -90 the two
    // add, so 30 and 10 give 40.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, 370, 725}, {45, 10, 5}},
        {{80, 200, 310}, {80, 200, 310}},
        {{100, 0, 0}, {80, 180, 180}},  // x beyond 90 folds back with y and z turned round
        {{180, 0, 0}, {0, 180, 180}},
        {{89.9f, 30, 15}, {89.9f, 30, 15}},
        {{-89.9f, 120, 250}, {270.1f, 120, 250}},
        // At x = +-90 only y - z (or y + z) matters: z is reported as 0.
        {{90, 30, 10}, {90, 20, 0}},
        {{90, 0, 45}, {90, 315, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
        {{270, 200, 20}, {270, 220, 0}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.input.x << " " << c.input.y << " " << c.input.z);
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 e = q.EulerAngles();
        // The range is half open: a full turn has to be reported as 0, never as 360.
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.f);
            EXPECT_LT(angle, 360.f);
        }
        ExpectSameAngles(e, c.expected, 2e-3f);
        // Also compares the rotations themselves, which does not depend on the choice of triple.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 1e-2f);
    }
}

TEST(QuaternionTest, EulerRoundTripsAcrossTheSphere) {
    // The reported angles must always rebuild the same rotation, near the poles too.
    for (float x = -180.f; x <= 180.f; x += 7.5f) {
        // x starts at -180 and moves by 7.5, so after 12 and 36 steps it is exactly -90 and 90,
        // where y and z stop being independent.
        for (float y = -180.f; y <= 180.f; y += 22.5f) {
            for (float z : {-170.f, -33.f, 0.f, 61.f, 179.f}) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Quaternion back = Quaternion::Euler(q.EulerAngles());
                // Stops at the first bad triple, since the grid holds 49 * 17 * 5 = 4165 of them
                // and one error would fail many.
                ASSERT_LT(Quaternion::Angle(q, back), 1e-2f) << x << " " << y << " " << z;
            }
        }
    }
}

// The rotation is judged by where it sends a vector, so q and -q, which turn vectors alike, both
// pass.
struct RotationCase {
    const char* name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, RotatesVectors) {
    // Each row settles one convention. In the composition row, pitch first takes forward to down
    // and the yaw leaves it there; the other order would end at right. Inputs without a direction,
    // such as a zero axis, a zero look vector or a zero quaternion, give the identity, so the
    // vector comes back unchanged. A slerp with t = 3 is treated as t = 1 and stops at the full 90
    // degrees.
    const RotationCase cases[] = {
        {"identity", Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
        {"yaw 90 turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"pitch 90 turns forward down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"roll 90 turns right up", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        // z first, then x, then y: up -> left (z) -> left (x) -> forward (y).
        {"order is z, x, y", Quaternion::Euler(0, 90, 90), Vector3::Up(), Vector3::Forward()},
        {"pitch then yaw", Quaternion::Euler(90, 90, 0), Vector3::Up(), Vector3::Right()},
        {"angle-axis about a diagonal", Quaternion::AngleAxis(120, {1, 1, 1}), Vector3::Right(), Vector3::Up()},
        {"axis length does not matter", Quaternion::AngleAxis(90, {0, 5, 0}), Vector3::Forward(), Vector3::Right()},
        {"zero axis is the identity", Quaternion::AngleAxis(90, Vector3::Zero()), {1, 2, 3}, {1, 2, 3}},
        {"composition applies the right side first",
         Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"inverse undoes", Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Vector3::Right(), Vector3::Forward()},
        {"look right", Quaternion::LookRotation(Vector3::Right()), Vector3::Forward(), Vector3::Right()},
        {"look straight up", Quaternion::LookRotation(Vector3::Up()), Vector3::Forward(), Vector3::Up()},
        {"look straight up keeps right", Quaternion::LookRotation(Vector3::Up()), Vector3::Right(), Vector3::Right()},
        {"look with a tilted up", Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()), Vector3::Up(),
         Vector3::Right()},
        {"look at nothing is the identity", Quaternion::LookRotation(Vector3::Zero()), {1, 2, 3}, {1, 2, 3}},
        {"slerp halfway", Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f),
         Vector3::Forward(), Vector3{0.70710678f, 0, 0.70710678f}},
        {"slerp clamps t", Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 3.f),
         Vector3::Forward(), Vector3::Right()},
        {"zero quaternion normalizes to identity", Quaternion{0, 0, 0, 0}.Normalized(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.rotation * c.input, c.expected, 1e-5f);
    }
}

TEST(QuaternionTest, AnglesAndShortestPaths) {
    // The axis is not of unit length, which must not change the angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(37, {1, 2, -1})), 37.f, 1e-4f);
    // From 10 to 350 the short way is 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.f, 1e-4f);
    // Small angles stay accurate (acos of a dot product would read 0 here).
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
    // q and -q are the same rotation.
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(q, negated), 0.f, 1e-3f);
    // Slerp goes the short way even when handed the negated end.
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 50, 0);
    // Halfway from 10 to 50 is 30. Blending towards the negated end without flipping its sign
    // would travel the long way round.
    const Quaternion mid = Quaternion::Slerp(a, Quaternion{-b.x, -b.y, -b.z, -b.w}, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::Euler(0, 30, 0)), 0.f, 1e-3f);
    // Composition is associative on vectors, and the member inverse matches the static one.
    const Quaternion r = Quaternion::Euler(15, -70, 200);
    const Vector3 v{0.3f, -2, 5};
    ExpectNear((q * r) * v, q * (r * v), 1e-4f);
    ExpectNear(r.Inverse() * (r * v), v, 1e-4f);
}

TEST(VectorTest, CrossAndDotIdentities) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());  // left-handed
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    // In 2D the cross product is a single number: 1 * 1 - 0 * 0 = 1.
    EXPECT_FLOAT_EQ(Vector2::Cross(Vector2::Right(), Vector2::Up()), 1.f);
    const Vector3 pairs[][2] = {
        {{1, 2, 3}, {-4, 0.5f, 2}},
        {{0.1f, -7, 3}, {3, 3, 3}},
        {{5, 0, 0}, {10, 0, 0}},  // parallel: zero cross
    };
    for (const auto& p : pairs) {
        const Vector3 a = p[0], b = p[1];
        // For the first pair the result is (2.5, -14, 8.5). Its dot product with (1, 2, 3) is 2.5
        // - 28 + 25.5 = 0, and the length identity below reads 274.5 + 9 = 14 * 20.25 = 283.5.
        const Vector3 c = Vector3::Cross(a, b);
        EXPECT_NEAR(Vector3::Dot(c, a), 0.f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(c, b), 0.f, 1e-4f);
        // Swapping the operands flips the sign, so argument order matters to callers.
        EXPECT_EQ(Vector3::Cross(b, a), -c);
        EXPECT_FLOAT_EQ(Vector3::Dot(a, a), a.SqrMagnitude());
        // |a x b|^2 + (a.b)^2 == |a|^2 |b|^2
        EXPECT_NEAR(c.SqrMagnitude() + Vector3::Dot(a, b) * Vector3::Dot(a, b), a.SqrMagnitude() * b.SqrMagnitude(),
                    1e-3f);
    }
}

TEST(VectorTest, LengthsAndDirections) {
    // A vector with no usable direction becomes zero. Dividing by its length would give NaN and
    // carry it into later results.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ((Vector3{kNaN, 1, 0}).Normalized(), Vector3::Zero());
    EXPECT_EQ((Vector3{kInf, 1, 0}).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2{}.Normalized(), Vector2::Zero());
    // Huge components neither overflow the length nor lose the direction.
    ExpectNear((Vector3{3e38f, 3e38f, 0}).Normalized(), {0.70710678f, 0.70710678f, 0});
    // The square of 2e30 is 4e60, beyond the largest float of about 3.4e38, so a plain sum of
    // squares in single precision would give infinity.
    EXPECT_FLOAT_EQ((Vector3{2e30f, 0, 0}).Magnitude(), 2e30f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.f);
    EXPECT_FLOAT_EQ((Vector2{3, 4}).Magnitude(), 5.f);
    // t is held to 0..1, so 2 returns the end point, and a NaN t counts as 0 and returns the
    // start.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.f), (Vector3{10, 20, 30}));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, kNaN), Vector3::Zero());
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4.f), (Vector3{0, 0, 4}));
    // The target is 1 away and the step is 4, so the move stops on the target and does not run
    // past it.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4.f), (Vector3{0, 0, 1}));
    // The length is 50, so the vector is scaled by 5 / 50 to (0, 3, 4) and keeps its direction.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 30, 40}, 5.f), (Vector3{0, 3, 4}));
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), {1, 0, 1}), 45.f, 1e-4f);
    // A zero vector has no angle to anything; 0 is returned where dividing by its length would
    // give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.f);
    // Equality tolerates arithmetic noise, not real differences.
    EXPECT_EQ((Vector3{0.1f, 0.2f, 0.3f}) * 3.f / 3.f, (Vector3{0.1f, 0.2f, 0.3f}));
    EXPECT_NE((Vector3{0, 0, 0}), (Vector3{0, 0, 1e-4f}));
}

// Converting NaN or an out-of-range float to int is undefined in C++, so these functions have to
// settle such values before the cast.
TEST(MathfTest, ConversionsToIntSaturate) {
    struct Case {
        float value;
        int truncated, rounded, floored, ceiled;
    };
    // Truncation goes towards zero and floor goes down, so -1.9 gives -1 and -2. Floats just below
    // 2^31 are 128 apart, so INT_MAX has no exact float and rounds up to 2^31; that value must
    // already saturate, while 2147483520 converts exactly.
    const Case cases[] = {
        {0.f, 0, 0, 0, 0},
        {1.9f, 1, 2, 1, 2},
        {-1.9f, -1, -2, -2, -1},
        {2.5f, 2, 2, 2, 3},     // halves round to even
        {3.5f, 3, 4, 3, 4},
        {-2.5f, -2, -2, -3, -2},
        {-0.5f, 0, 0, -1, 0},
        {2147483520.f, 2147483520, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
        {2147483648.f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-2147483648.f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {3e9f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {kInf, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {kNaN, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::ClampToInt(c.value), c.truncated);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floored);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceiled);
    }
}

TEST(MathfTest, ClampsAndWrapsHandleEdgeInputs) {
    struct Case {
        const char* name;
        // The call is made while the table is being built; the loop only compares the stored
        // result.
        float actual;
        float expected;
    };
    // Repeat(-1, 3) wraps up into the range: -1 + 3 = 2. PingPong(4, 3) rises to 3 and comes back
    // one, giving 2. InverseLerp(20, 10, 12.5) is -7.5 / -10 = 0.75, and an empty range gives 0
    // where the division would have no answer. DeltaAngle(350, 10) is -340, which wraps to 20, and
    // an exact half turn is reported as 180.
    const Case cases[] = {
        {"clamp below", Mathf::Clamp(-3.f, 0.f, 1.f), 0},
        {"clamp above", Mathf::Clamp(3.f, 0.f, 1.f), 1},
        {"clamp NaN gives min", Mathf::Clamp(kNaN, -2.f, 5.f), -2},
        {"clamp01 inf", Mathf::Clamp01(kInf), 1},
        {"clamp01 NaN", Mathf::Clamp01(kNaN), 0},
        {"lerp clamps t", Mathf::Lerp(10, 20, 1.5f), 20},
        {"lerp NaN t", Mathf::Lerp(10, 20, kNaN), 10},
        {"lerp unclamped", Mathf::LerpUnclamped(10, 20, 1.5f), 25},
        {"inverse lerp", Mathf::InverseLerp(10, 20, 12.5f), 0.25f},
        {"inverse lerp reversed range", Mathf::InverseLerp(20, 10, 12.5f), 0.75f},
        {"inverse lerp empty range", Mathf::InverseLerp(5, 5, 7), 0},
        {"inverse lerp clamps", Mathf::InverseLerp(0, 1, 9), 1},
        {"move towards steps", Mathf::MoveTowards(0, 10, 3), 3},
        {"move towards down", Mathf::MoveTowards(0, -10, 3), -3},
        {"move towards does not overshoot", Mathf::MoveTowards(0, 2, 3), 2},
        {"repeat negative", Mathf::Repeat(-1, 3), 2},
        {"repeat exact multiple", Mathf::Repeat(6, 3), 0},
        {"repeat zero length", Mathf::Repeat(5, 0), 0},
        {"repeat NaN", Mathf::Repeat(kNaN, 3), 0},
        {"repeat inf", Mathf::Repeat(kInf, 3), 0},
        {"ping pong rising", Mathf::PingPong(1, 3), 1},
        {"ping pong falling", Mathf::PingPong(4, 3), 2},
        {"ping pong negative", Mathf::PingPong(-1, 3), 1},
        {"delta angle across zero", Mathf::DeltaAngle(350, 10), 20},
        {"delta angle backwards", Mathf::DeltaAngle(10, 350), -20},
        {"delta angle half turn", Mathf::DeltaAngle(0, 180), 180},
        {"delta angle many turns", Mathf::DeltaAngle(0, 725), 5},
        {"sign of zero", Mathf::Sign(0), 1},
        {"sign of negative", Mathf::Sign(-3), -1},
        {"sign of NaN", Mathf::Sign(kNaN), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A NaN result fails here too, because its difference from the expected value is not
        // within the tolerance.
        EXPECT_NEAR(c.actual, c.expected, 1e-5f);
    }
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    // Near 1 neighbouring floats are about 1.2e-7 apart, so this compares 1 with the very next
    // float.
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.f, 0.f));
    EXPECT_FALSE(Mathf::Approximately(0.f, 1e-3f));
    // NaN is not close to anything, itself included.
    EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
}

TEST(ColorRectTest, LerpEqualityAndContainment) {
    // Alpha is blended like the other channels; both ends are opaque, so it stays 1.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 2.f), Color::White());
    EXPECT_EQ((Color{1, 0, 0}), Color::Red());  // three channels: opaque
    EXPECT_FALSE(Color::White() == Color::Clear());

    struct Case {
        Rect rect;
        Vector2 point;
        bool inside;
    };
    // A point is inside when it is at or past the min edge and before the max edge, so rectangles
    // that share an edge do not both claim a point on it. The rectangle at -4 with size 2 ends at
    // -2 and holds -3. With width -10 no x is both at least 0 and below -10, and comparisons with
    // NaN are false, so those rows contain nothing.
    const Case cases[] = {
        {{0, 0, 10, 5}, {5, 2}, true},
        {{0, 0, 10, 5}, {0, 0}, true},      // min edges inside
        {{0, 0, 10, 5}, {10, 2}, false},    // max edges outside
        {{0, 0, 10, 5}, {5, 5}, false},
        {{-4, -4, 2, 2}, {-3, -3}, true},
        {{0, 0, -10, 5}, {-5, 2}, false},   // negative size contains nothing
        {{0, 0, 10, 5}, {kNaN, 2}, false},
        {{0, 0, kNaN, 5}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

}  // namespace
}  // namespace engine
