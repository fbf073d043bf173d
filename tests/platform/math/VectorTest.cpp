/*
 * Checks the two, three and four component vectors on short hand-worked inputs: products, angles,
 * stepping, projection, interpolation and damping. Results that are exact in float are compared
 * with EXPECT_EQ, while those involving roots or trigonometry go through Near or a tolerance.
 * Inputs without a direction, such as zero vectors or equal points, have defined answers that
 * callers can rely on. The damping tests pass a velocity by reference that carries the motion from
 * one call to the next.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {
namespace {

using math_test::Near;

// The three axes form a cycle: right x up = forward, and each rotation of that order holds as
// well. Swapping the operands flips the sign, which gives back.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
    // 1 * 4 - 2 * 5 + 3 * 6 = 12, evaluated at compile time, so Dot has to stay constexpr.
    static_assert(Vector3::Dot({1, 2, 3}, {4, -5, 6}) == 12);
}

TEST(Vector3, NormalizedReturnsZeroForTinyVectors) {
    EXPECT_TRUE(Near(Vector3{3, 4, 0}.normalized(), {0.6f, 0.8f, 0}));
    // Below a small length the direction is mostly rounding noise, so the result is exactly zero
    // and not a unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::Zero());
    Vector3 v{0, 0, -7};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Back());
    EXPECT_FLOAT_EQ((Vector3{1, 2, 2}).magnitude(), 3);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(Vector3, Angles) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0, avoiding a division by zero
    // length.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // Positive about +Y is +Z toward +X, as with AngleAxis.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f,
                1e-4f);
    // Looking from the other side of the plane reverses the sign, so the same pair gives -90 about
    // down.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f,
                1e-4f);
}

TEST(Vector3, MoveTowards) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    // The distance is exactly the step of 5, and the target must come back unrounded.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vector3(3, 4, 0));
    // With no distance left there is no direction to divide out, and the point stays put.
    EXPECT_EQ(Vector3::MoveTowards({1, 2, 3}, {1, 2, 3}, 1), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    // A negative step backs away from the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0}));
}

TEST(Vector3, ProjectionAndReflection) {
    // The normal's length cancels out: dot 4 over squared length 4 leaves (0, 2, 0). The plane
    // projection is what remains, (1, 0, 3).
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
}

TEST(Vector3, ClampMagnitudeMinMaxScale) {
    // Length 5 shrinks to 2, a factor of 0.4; the shorter vector in the next check is returned
    // unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 2), Vector3(0.3f, 0.4f, 0));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
}

TEST(Vector3, LerpClampsUnlessAskedNotTo) {
    const Vector3 a{0, 0, 0}, b{2, 4, 6};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3, 6, 9));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
    // Halfway between lengths 2 and 4 is 3, and 45 degrees between the axes puts 3 * 0.7071 on
    // each.
    const float s = 3 * 0.70710678f;
    EXPECT_TRUE(
        Near(Vector3::Slerp(2 * Vector3::Right(), 4 * Vector3::Forward(), 0.5f), {s, 0, s}));
    // Opposite vectors have no unique arc between them. Any perpendicular direction is acceptable,
    // so only the length and the right angle to the start are checked.
    const Vector3 halfway = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(halfway.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::Right()), 0.0f, 1e-5f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target{10, 0, -5};
    Vector3 position;
    Vector3 velocity;
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 600; ++frame) {
        position =
            Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1 / 60.0f);
        const float distance = Vector3::Distance(position, target);
        // The distance may not grow in any frame, which rules out oscillation.
        ASSERT_LE(distance, previousDistance) << "frame " << frame;
        // This dot product turns positive once the position crosses the plane through the target,
        // seen from the origin where it started.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "passed the target";
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

// Same hand-computed step as the scalar version, along x: maxSpeed 1 with smoothTime 1
// limits the change to length 1.
TEST(Vector3, SmoothDampStepAndSpeedLimit) {
    Vector3 velocity;
    EXPECT_TRUE(Near(Vector3::SmoothDamp({}, {10, 0, 0}, velocity, 1, Mathf::Infinity, 0.1f),
                     {0.1726341f, 0, 0}));
    EXPECT_TRUE(Near(velocity, {3.2757886f, 0, 0}));
    // The previous call left its speed in velocity; without this reset it would feed into the next
    // step.
    velocity = {};
    EXPECT_TRUE(
        Near(Vector3::SmoothDamp({}, {0, 0, 10}, velocity, 1, 1, 0.1f), {0, 0, 0.0172634f}));
    // This speed would carry the step past the target, so the position snaps onto it and all
    // velocity components are cleared.
    velocity = {0, 100, 0};
    EXPECT_EQ(Vector3::SmoothDamp({}, {0, 1, 0}, velocity, 0.1f, Mathf::Infinity, 0.1f),
              Vector3(0, 1, 0));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(Vector3, IndexingAndOperators) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    v[1] = 5;
    EXPECT_EQ(v, Vector3(1, 5, 3));
    // Negation gives (-1, -5, -3), and adding 2 to each component gives (1, -3, -1).
    EXPECT_EQ(-v + Vector3(1, 1, 1) * 2, Vector3(1, -3, -1));
    EXPECT_EQ(v / 2, Vector3(0.5f, 2.5f, 1.5f));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    // A difference of 0.0001 in one component is enough to make vectors unequal.
    EXPECT_NE(v, Vector3(1, 5, 3.0001f));
}

// Turning from +X to +Y is positive, and the reverse order gives the negative angle. Angle without
// a sign measures the smaller turn, and a zero vector again gives 0.
TEST(Vector2, AnglesAreCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
}

TEST(Vector2, MovementAndLength) {
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 40), Vector2(0, 10));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 1), {0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 5), Vector2(2, 2));
    // With t = -1 the unclamped version runs backward from the start by one full difference.
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {2, 2}, -1), Vector2(-2, -2));
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, 5}), Vector2(8, 15));
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Vector2(7, 8)[1], 8);
}

TEST(Vector4, DotAndLerp) {
    // 1 * 1 + 2 * 0 - 3 * 1 + 4 * 2 = 6.
    EXPECT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 0, -1, 2}), 6);
    EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {2, 4, 6, 8}, 0.5f), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {2, 4, 6, 8}, 2), Vector4(2, 4, 6, 8));
    // The second argument becomes w, at index 3.
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1)[3], 1);
}

}  // namespace
}  // namespace platform
