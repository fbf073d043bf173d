/*
 * Evaluates curves built from key lists or from presets and compares the results with values
 * worked out by hand. A sample first goes through the wrap mode when its time lies outside the
 * keys, then through the Hermite formula of the segment around it. Keys carry time, value, in
 * tangent and out tangent, in that order, and the tests also edit the public key list directly
 * between evaluations. The rest covers curves with no key or one key, a NaN time, and how keys are
 * inserted and removed.
 */
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Hermite basis at s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125; at s = 0.25:
// h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875. Tangents are per second and
// scale by the segment length (2 s here).
TEST(AnimationCurve, HermiteUsesLeftOutAndRightInTangents) {
    AnimationCurve curve({Keyframe{0, 0, 0, 2}, Keyframe{2, 4, 0, 0}});
    // 0.125 * (2 * 2) + 0.5 * 4
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2.5f);
    // 0.140625 * 4 + 0.15625 * 4
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.1875f);
    curve.keys[1].inTangent = -1;
    // adds -0.125 * (-1 * 2)
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2.75f);
    // The tangents that face away from the segment play no part.
    curve.keys[0].inTangent = 50;
    // Key 0 has nothing to its left and key 1 nothing to its right, so these large slopes would
    // show up in the results below if the wrong side of a key were read.
    curve.keys[1].outTangent = 50;
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 4);
}

TEST(AnimationCurve, ClampsOutsideTheKeysByDefault) {
    const AnimationCurve curve = AnimationCurve::Linear(1, 3, 2, 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), 5);
}

TEST(AnimationCurve, PicksTheSegmentAroundTheTime) {
    AnimationCurve curve;
    curve.AddKey(0, 0);
    curve.AddKey(1, 10);
    curve.AddKey(3, 10);
    curve.AddKey(4, 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 5);
    // Keys added by time and value alone get flat tangents: the rise from 0 to 10 gives 10 *
    // 0.15625 = 1.5625 a quarter of the way in, where a straight line would give 2.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5625f);
}

// An infinite tangent on either side facing the segment, out of the left key or into the right one
// and of either sign, turns the segment into a step. The right key's own value takes over exactly
// at its time. Put through the Hermite sum, an infinity would give infinite or NaN results.
TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    AnimationCurve step({Keyframe{0, 1, 0, Mathf::Infinity}, Keyframe{1, 5}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    AnimationCurve stepIn({Keyframe{0, 1}, Keyframe{1, 5, Mathf::NegativeInfinity, 0}});
    EXPECT_FLOAT_EQ(stepIn.Evaluate(0.5f), 1);
}

TEST(AnimationCurve, Presets) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.keys[0].outTangent, 2);
    EXPECT_FLOAT_EQ(line.keys[1].inTangent, 2);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.5f), 7);
    // Reversed times are put in order; equal times give one key.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(2, 4, 0, 0).Evaluate(0.5f), 1);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 3).length(), 1);
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    AnimationCurve single;
    single.AddKey(2, 9);
    EXPECT_EQ(single.Evaluate(-5), 9);
    EXPECT_EQ(single.Evaluate(5), 9);
    // A single key spans no time, so looping has a zero length to wrap into. The key's value must
    // still come back.
    single.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(single.Evaluate(5), 9);
    // NaN compares false with every key time, so no segment contains it. The result has to be a
    // plain 0, not NaN.
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(std::nanf("")), 0);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    // AddKey returns the index where the key ended up, so an earlier time goes in front and shifts
    // the others.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    // A second key at an existing time is refused with -1, and the first value, 10, stays.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[1].value, 10);
    EXPECT_EQ(curve.keys[2].time, 2);
    curve.RemoveKey(1);
    // An index past the end is ignored, so the length drops by one in total.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.length(), 2);
    // With the middle key gone, one flat-ended segment from 0 to 20 remains, and its midpoint is
    // again 10.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expected;
};

class AnimationCurveWrap : public ::testing::TestWithParam<WrapCase> {};

// Linear 0 -> 4 over 2 s, so the value is twice the wrapped time.
TEST_P(AnimationCurveWrap, WrapsTimeBeforeAndAfterTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    curve.preWrapMode = GetParam().mode;
    curve.postWrapMode = GetParam().mode;
    EXPECT_FLOAT_EQ(curve.Evaluate(GetParam().time), GetParam().expected);
}

// Traced over the 2 s range: Loop takes 4.5 to 0.5 and -0.5 to 1.5, giving 1 and 3. PingPong
// reflects, so 3.5, 4.5 and -0.5 all land on 0.5 and give 1. Clamp holds the end values 0 and 4.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, AnimationCurveWrap,
    ::testing::Values(WrapCase{WrapMode::Loop, 3, 2}, WrapCase{WrapMode::Loop, 4.5f, 1},
                      WrapCase{WrapMode::Loop, -0.5f, 3}, WrapCase{WrapMode::PingPong, 3, 2},
                      WrapCase{WrapMode::PingPong, 3.5f, 1}, WrapCase{WrapMode::PingPong, 4.5f, 1},
                      WrapCase{WrapMode::PingPong, -0.5f, 1}, WrapCase{WrapMode::Clamp, -0.5f, 0},
                      WrapCase{WrapMode::Clamp, 3, 4}));

}  // namespace
}  // namespace platform
