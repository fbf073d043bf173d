/*
 * Fixes the rotation conventions: left-handed axes, angles in degrees, Euler order roll, then
 * pitch, then yaw, and products that apply the right operand first. Most checks rotate a basis
 * vector or compare rotations through SameRotation, because a quaternion and its negation mean the
 * same turn and a comparison by component would tell them apart. The parameterized tests run a
 * table of Euler triples in each direction, from angles to a rotated vector and from a quaternion
 * back to angles. Later tests cover looking along a direction, interpolation, inverses and input
 * of zero length.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace platform {
namespace {

using math_test::Near;
using math_test::SameRotation;

// The Euler triple is in degrees as (pitch about X, yaw about Y, roll about Z).
struct RotatedVector {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerRotatesVector : public ::testing::TestWithParam<RotatedVector> {};

// For {90, 90, 0}, pitch first turns forward to down, and yaw about the vertical axis leaves it
// there. With yaw first, the result would be right instead.
TEST_P(EulerRotatesVector, AppliesRollThenPitchThenYaw) {
    const RotatedVector& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
}

// The two-axis rows give a different answer for any other order of application.
INSTANTIATE_TEST_SUITE_P(
    Quaternion, EulerRotatesVector,
    ::testing::Values(RotatedVector{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
                      RotatedVector{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
                      RotatedVector{{0, 0, 90}, Vector3::Right(), Vector3::Up()},
                      RotatedVector{{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
                      RotatedVector{
                          {30, 45, 0}, Vector3::Forward(), {0.6123724f, -0.5f, 0.6123724f}},
                      RotatedVector{{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
                      RotatedVector{{0, 90, 90}, Vector3::Right(), Vector3::Up()},
                      RotatedVector{{90, 0, 90}, Vector3::Right(), Vector3::Forward()}));

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // In yaw * pitch the pitch acts first, taking forward to down, which yaw cannot move. Swapped,
    // yaw takes forward to right, which pitch about X cannot move.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(SameRotation(yaw * pitch, Quaternion::Euler(90, 90, 0)));
}

TEST(Quaternion, AngleAxisTurnsPositiveAnglesTheEngineWay) {
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right()));
    // Axis length does not matter; a zero axis is no rotation.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::Forward(), Vector3::Right()));
    // A zero axis cannot be normalized, so the result falls back to identity instead of NaN.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity()));
}

// The input may be any angles, while expected holds the form the conversion settles on, which can
// be a different triple for the same rotation.
struct EulerRoundTrip {
    Vector3 input;
    Vector3 expected;
};

class EulerAnglesOf : public ::testing::TestWithParam<EulerRoundTrip> {};

// Each angle must lie in the half-open range from 0 up to 360. The triple may differ from the
// input, so the last check rebuilds a quaternion from it and compares the rotations.
TEST_P(EulerAnglesOf, ReturnsAnglesInZeroTo360) {
    const EulerRoundTrip& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 angles = q.eulerAngles();
    EXPECT_TRUE(Near(angles, c.expected, 2e-3f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(angles[i], 0.0f);
        EXPECT_LT(angles[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
}

// A pitch of 100 becomes 180 - 100 = 80 with yaw and roll turned by 180. At the poles yaw and roll
// spin about the same line, so roll is set to 0 and yaw takes it all: {90, 30, 40} gives 30 - 40 =
// -10, that is 350, and {270, 30, 40} gives 30 + 40 = 70.
INSTANTIATE_TEST_SUITE_P(
    Quaternion, EulerAnglesOf,
    ::testing::Values(EulerRoundTrip{{0, 0, 0}, {0, 0, 0}},
                      EulerRoundTrip{{30, 45, 60}, {30, 45, 60}},
                      EulerRoundTrip{{10, 200, 300}, {10, 200, 300}},
                      EulerRoundTrip{{80, 270, 359}, {80, 270, 359}},
                      EulerRoundTrip{{-30, -45, -60}, {330, 315, 300}},
                      EulerRoundTrip{{0, 720 + 15, 0}, {0, 15, 0}},
                      // Pitch past vertical comes back below it, facing the other way.
                      EulerRoundTrip{{100, 0, 0}, {80, 180, 180}},
                      // At +-90 pitch only yaw - roll (down) or yaw + roll (up) is defined.
                      EulerRoundTrip{{90, 30, 0}, {90, 30, 0}},
                      EulerRoundTrip{{90, 30, 40}, {90, 350, 0}},
                      EulerRoundTrip{{270, 30, 40}, {270, 70, 0}}));

TEST(Quaternion, EulerAnglesNeverReturn360) {
    // -1e-6 degrees wraps to a value that rounds to 360 in float.
    const Vector3 angles = Quaternion::Euler(0, -1e-6f, 0).eulerAngles();
    // Floats just below 360 are about 3e-5 apart, so adding 360 to a tiny negative angle gives 360
    // exactly. Either 0 or a value just below 360 is accepted.
    EXPECT_GE(angles.y, 0.0f);
    EXPECT_LT(angles.y, 360.0f);
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0)));
    // Looking downward is a positive pitch, so a forward that drops as much as it advances gives
    // +45.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0)));
    // Up is only a hint: it is straightened to be perpendicular to forward.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::Forward(), {1, 1, 5});
    // The hint's part along forward, the 5 in z, is dropped, leaving (1, 1, 0).
    EXPECT_TRUE(Near(tilted * Vector3::Up(), Vector3{1, 1, 0}.normalized()));
    // With +X as up, the view rolls by -90 degrees about forward, which is 270.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 0, 270)));
}

// A zero forward gives identity. When forward is parallel to up their cross product vanishes and
// the roll is undefined, so these checks look only at where forward ends up.
TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
    // Forward parallel to up: still looks along forward.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::LookRotation({0, 3, 0}) * Vector3::Forward(), Vector3::Up()));
}

// Only directions count, so the target (2, 0, 0) acts like a unit vector. For opposite vectors the
// cross product is zero and any perpendicular axis gives a valid half turn, hence the checks look
// at the rotated vector and not at the quaternion.
TEST(Quaternion, FromToRotation) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), {2, 0, 0}) * Vector3::Forward(),
                     Vector3::Right()));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Up(), Vector3::Up()),
                             Quaternion::Identity()));
    // Opposite directions, including along the fallback axis.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(),
             Vector3::Back()));
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(),
             Vector3::Left()));
}

TEST(Quaternion, SlerpFollowsTheArcAtConstantSpeed) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    // A quarter of the way is 22.5 degrees on the arc (a normalized lerp gives ~20.7).
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0), 1e-3f));
    // Slerp clamps t to 0 and 1, while the unclamped version continues along the arc: t = 2
    // doubles 90 degrees to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
}

TEST(Quaternion, InterpolationTakesTheShorterWay) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation with the opposite sign. Without a sign flip, interpolation from identity
    // would take the 270 degree way round and be at yaw -135 halfway instead of 45.
    const Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // 350 degrees of yaw is 10 the other way.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 350, 0), 0.5f),
                             Quaternion::Euler(0, -5, 0)));
}

TEST(Quaternion, LerpIsNormalized) {
    const Quaternion q =
        Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.5f);
    // The plain average of these two quaternions has length cos(30) = 0.866, since their half
    // angles are 0 and 60 degrees. It must be scaled back to 1 to remain a rotation.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    // Halfway is the one inner point where a normalized lerp matches the arc exactly, by symmetry.
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 60, 0)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), to, 30),
                             Quaternion::Euler(0, 30, 0), 1e-3f));
    // A step of 200 exceeds the 90 degrees left, so it ends on the target without going past it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), to, 200), to));
    // Equal rotations leave an angle of 0, and a step computed as a share of that angle must not
    // divide by it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 50, 0)), 40.0f,
                1e-3f);
    // A yaw of 270 is 90 the other way, and the smaller angle is the one reported.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f,
                1e-3f);
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    // Negation must give exactly 0, so the sign has to be dropped before the angle is taken.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f);
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
    // A quaternion of length 2 has the inverse of its unit version, over 2.
    const Quaternion inverseOfDouble = Quaternion::Inverse({2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w});
    // The inverse is the conjugate over the squared length: 2w / 4 = w / 2. The conjugate alone
    // would give 2w.
    EXPECT_NEAR(inverseOfDouble.w, q.w / 2, 1e-6f);
}

// A turn of 0.01 degrees moves the dot product only about 4e-9 away from 1, while 1 degree brings
// it to about 0.99996. The negated quaternion is the same rotation but compares unequal, so use
// SameRotation where only the rotation matters.
TEST(Quaternion, EqualityToleratesRoundingButNotSign) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_TRUE(q == q * Quaternion::AngleAxis(0.01f, Vector3::Up()));
    EXPECT_TRUE(q != q * Quaternion::AngleAxis(1.0f, Vector3::Up()));
    EXPECT_TRUE(q != (Quaternion{-q.x, -q.y, -q.z, -q.w}));
}

TEST(Quaternion, NormalizedAndAngleAxis) {
    const Quaternion q = Quaternion{0, 0, 0, 4}.normalized();
    EXPECT_EQ(q.w, 1.0f);
    // Nothing can be scaled to length 1 here, so identity stands in for the zero quaternion.
    EXPECT_TRUE(SameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::Identity()));
    float angle = 0;
    Vector3 axis;
    // The angle comes back non-negative, with the axis flipped to make up for it: -60 about up is
    // 60 about down.
    Quaternion::AngleAxis(-60, Vector3::Up()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Down()));
}

}  // namespace
}  // namespace platform
