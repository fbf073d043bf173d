/*
 * Gives the math tests readable failure output and comparisons that allow for rounding. The stream
 * operators print vectors and quaternions, and the comparison helpers return a gtest
 * AssertionResult holding both values, for use inside EXPECT_TRUE. Vectors are compared component
 * by component, rotations by the angle between them.
 */
#pragma once

// Tolerant comparisons for the math tests, printing both values when they fail.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// These operators sit in the same namespace as the types so that argument-dependent lookup finds
// them from math_test and from inside gtest.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace platform

namespace math_test {

constexpr float kTolerance = 1e-5f;

// The tolerance applies to each axis separately, not to the length of the difference. A NaN
// component fails every comparison and so ends up in the failure branch.
inline ::testing::AssertionResult Near(platform::Vector3 actual, platform::Vector3 expected,
                                       float tolerance = kTolerance) {
    const platform::Vector3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(platform::Vector2 actual, platform::Vector2 expected,
                                       float tolerance = kTolerance) {
    const platform::Vector2 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation, whichever sign each quaternion carries.
inline ::testing::AssertionResult SameRotation(platform::Quaternion actual,
                                               platform::Quaternion expected,
                                               float degrees = 1e-2f) {
    // Computed here from the chord between the two (sign-matched) quaternions rather than with
    // acos of their dot, which loses half its digits for nearby rotations.
    const double dot = double{actual.x} * expected.x + double{actual.y} * expected.y +
                       double{actual.z} * expected.z + double{actual.w} * expected.w;
    // q and -q describe the same rotation, so the expected quaternion is flipped when the two
    // point into opposite halves.
    const double s = dot < 0 ? -1.0 : 1.0;
    const double dx = actual.x - s * expected.x, dy = actual.y - s * expected.y;
    const double dz = actual.z - s * expected.z, dw = actual.w - s * expected.w;
    const double chord = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    // For unit quaternions the chord is 2 * sin(angle / 4), which gives angle = 4 * asin(chord /
    // 2). A 90 degree turn has a chord of about 0.765, and half of it has an arcsine of 22.5
    // degrees. fmin keeps the argument within asin's domain; it also turns a NaN chord into 1,
    // which reads as 360 degrees and fails.
    const double angle =
        4.0 * std::asin(std::fmin(chord / 2.0, 1.0)) * 180.0 / 3.14159265358979323846;
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is " << angle << " degrees away from " << expected;
}

}  // namespace math_test
