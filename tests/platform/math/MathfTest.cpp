/*
 * Pins down the scalar helpers with tables of inputs and hand-worked results: wrapping, angle
 * arithmetic, rounding, interpolation, clamping and the damped spring. The edge cases matter most
 * here, such as negative inputs, half turns, halves in rounding, empty ranges and zero time steps.
 * SmoothDamp keeps its state in a velocity variable owned by the caller, which each call reads and
 * updates, so the multi-frame test passes the same variable through the whole run.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

struct Case {
    float a, b, expected;
};

// Negative inputs wrap upward instead of keeping their sign as fmod would: -0.5 over length 2
// gives 1.5. The length itself wraps to 0, so 4 over 2 is 0.
TEST(Mathf, RepeatWrapsIntoZeroToLength) {
    const std::vector<Case> cases = {{5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0}, {-4, 2, 0},
                                     {370, 360, 10},  {-10, 360, 350},  {0, 3, 0}, {2.5f, 3, 2.5f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected)
            << "Repeat(" << c.a << ", " << c.b << ")";
    }
}

// The pattern repeats every 2 * length. With length 2, an input of 5 is 1 into the second round
// and gives 1, while -1 is the same as 3, on the way down, and also gives 1.
TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    const std::vector<Case> cases = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2},       {3, 2, 1},
                                     {4, 2, 0}, {5, 2, 1}, {2.5f, 2, 1.5f}, {-1, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected)
            << "PingPong(" << c.a << ", " << c.b << ")";
    }
}

// The difference is wrapped into the range above -180 up to and including 180. From 10 to 350 it
// is 340, which becomes -20. An exact half turn comes out as +180 in both directions.
TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    const std::vector<Case> cases = {{0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20},
                                     {0, 180, 180}, {180, 0, 180}, {0, 540, 180}, {0, -181, 179},
                                     {720, 0, 0},   {-45, 45, 90}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected)
            << "DeltaAngle(" << c.a << ", " << c.b << ")";
    }
}

TEST(Mathf, AnglesInterpolateAcrossZero) {
    // The result is the start plus a share of the shortest turn and is not wrapped again: 350 +
    // 0.5 * 20 = 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 2.0f), -10);  // t is clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The step of 30 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(Mathf, RoundToIntRoundsHalvesToEven) {
    // Ties go to the even neighbor, so 2.5 and 1.5 both give 2. The last row lies above 2^23,
    // where floats are 1 apart: adding 0.5 before flooring would itself round and yield 10000002.
    const std::vector<std::pair<float, int>> cases = {
        {2.5f, 2},   {0.5f, 0},  {1.5f, 2},  {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
        {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.6f, -3}, {7.0f, 7},  {1e7f + 1, 10000001}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << "RoundToInt(" << value << ")";
        // Round(-0.5f) may come back as negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(value), static_cast<float>(expected)) << "Round(" << value << ")";
    }
}

TEST(Mathf, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.001f), 2);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it must count as positive too.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(0.1f), 1.0f);
}

TEST(Mathf, Interpolation) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Reversed ends are allowed: the value 3 is still halfway from 4 to 2.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
    // An empty range would divide by zero; the answer is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    // 3t^2 - 2t^3 at t = 0.25 is 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

TEST(Mathf, MoveTowardsNeverPassesTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 5, 1), 5);
}

TEST(Mathf, ClampAndMinMax) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    // Inside static_assert the check also requires Min and Max to stay constexpr; losing that
    // breaks the build.
    static_assert(Mathf::Max(2, 3) == 3 && Mathf::Min(-1.0f, 1.0f) == -1.0f);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The two floats are two representable steps apart at this size, so the tolerance has to grow
    // with the operands.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Close to zero the tolerance stays tiny, so even 1e-30 counts as different from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// One step by hand: omega = 2, x = 0.2, decay = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008)
// = 0.8189472; change = -10, temp = -2, so v = 4 * decay and out = 10 - 12 * decay.
TEST(MathfSmoothDamp, OneStepMatchesTheSpringFormula) {
    float velocity = 0;
    EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, Mathf::Infinity, 0.1f), 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

// maxSpeed 1 with smoothTime 1 limits the change to 1: change = -1, temp = -0.2.
TEST(MathfSmoothDamp, MaxSpeedLimitsTheChange) {
    float velocity = 0;
    EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 1, 0.1f), 0.0172634f, 1e-6f);
    EXPECT_NEAR(velocity, 0.3275789f, 1e-6f);
}

// Runs 10 seconds of 60 Hz frames with one velocity carried along. The value may not fall back or
// pass 10 on the way, and it must have settled at the end.
TEST(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    float value = 0;
    float velocity = 0;
    float previous = value;
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        ASSERT_GE(value, previous) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathfSmoothDamp, ClampsWhenTheStepWouldPassTheTarget) {
    // With this much velocity the spring would end at ~2.03.
    float velocity = 100;
    // Here omega = 20, x = 2, decay = 1 / 6.8 and temp = (100 - 20) * 0.1 = 8, so the raw step is
    // 1 + 7 / 6.8. The result snaps to the target and the velocity is cleared, otherwise the next
    // frame would carry on past it.
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 0.1f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 2;
    // With no time passed, x is 0 and decay is 1, so both value and velocity must come through
    // exactly.
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.5f, Mathf::Infinity, 0), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
    // A zero smooth time is raised to its minimum rather than dividing by zero.
    velocity = 0;
    EXPECT_NEAR(Mathf::SmoothDamp(3, 10, velocity, 0, Mathf::Infinity, 0.1f), 10.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(velocity));
}

}  // namespace
}  // namespace platform
