/*
 * Builds, blends, inverts and takes apart rotations held as quaternions. AngleAxis underlies Euler
 * and the half turn in FromToRotation, and LookRotation falls back on FromToRotation when its up
 * hint gives no sideways direction. Slerp and RotateTowards both end in SlerpUnclamped, which
 * hands nearly equal rotations to LerpUnclamped. Since q and -q are the same rotation, the blends
 * and the angle measurements pick the sign that gives the shorter turn. Input too small to have a
 * direction or length yields Identity.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace platform {

namespace {

// Below this |cos(pitch)| yaw and roll turn about the same axis and only their sum is known.
constexpr double kGimbalCosine = 1e-4;
// Rotations closer than this (as a quaternion dot) are treated as one for interpolation.
constexpr float kNearlyParallel = 0.9995f;

// Maps an angle into [0, 360), so -30 becomes 330. The last check is needed because a tiny
// negative angle plus 360 can round up to exactly 360 as a float.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// Rotation with the given orthonormal basis as its columns (right, up, forward).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // The trace is the sum of the matrix diagonal. Each branch solves for a component that is
    // large enough to divide by, with s equal to four times that component. For half a turn about
    // X the trace is -1, so the second branch runs with s = 4 and gives x = 1.
    const float trace = right.x + up.y + forward.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    } else if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        q = {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    } else if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        q = {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
        q = {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // This yaw, pitch, roll product is the order eulerAngles takes apart, so the two must change
    // together.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) *
           AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    // A quaternion stores half the angle: 90 degrees about Up gives y and w of about 0.7071.
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 right = Vector3::Cross(upwards, f).normalized();
    // Happens when forward runs along upwards, or upwards is zero; roll is then undetermined, so
    // the shortest turn onto f is used.
    if (right == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), f);
    }
    // Up is recomputed from the other two because the hint need not be perpendicular to forward.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float cosine = Vector3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + cosine approach zero, leaving
    // nothing reliable to normalise.
    if (cosine < -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // The cross product with Right vanishes when `from` lies along X, so Up takes its place.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine halves the angle once normalised. For perpendicular vectors the cross
    // product has length 1 and w is 1, giving about 0.7071 each, the values for 90 degrees.
    return Quaternion{c.x, c.y, c.z, 1.0f + cosine}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating b keeps its rotation but makes the blend follow the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    if (cosine > kNearlyParallel) {
        // The sine of such a small angle is close to zero and would make the divisions below
        // inaccurate.
        return LerpUnclamped(a, b, t);
    }
    const float theta = std::acos(Mathf::Min(cosine, 1.0f));
    const float sinTheta = std::sin(theta);
    // Here theta is half the turn between the rotations. For 90 degrees apart and t = 0.5, both
    // weights are about 0.541.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Guards the division below.
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 stops at the target, while a
    // negative limit gives a negative t and turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrNorm = Dot(q, q);
    if (sqrNorm < 1e-30f) {
        return Identity();
    }
    // Dividing by the squared length makes this a true inverse for lengths other than 1 too: w = 2
    // alone becomes 0.5.
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The angle of the rotation between them, from atan2 rather than acos of the dot, which
    // would lose half its digits for nearby rotations.
    const Quaternion d = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The absolute value treats d and -d alike, keeping the result within 0 to 180 degrees.
    return 2.0f * std::atan2(sine, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // Rows and columns of the rotation matrix, in double so the pitch near +-90 keeps its
    // precision.
    const double qx = x, qy = y, qz = z, qw = w;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // m10 and m11 are cos(pitch) times the sine and cosine of roll, so their length is
    // |cos(pitch)|. Being non-negative, it keeps pitch within -90 to 90 before wrapping.
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > kGimbalCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Roll stays 0 and yaw takes the whole turn. m02 and m22 are both near zero here, so yaw
        // is read from the first column instead.
        yaw = std::atan2(-m20, m00);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees),
            WrapDegrees(roll * toDegrees)};
}

Quaternion Quaternion::normalized() const {
    const float norm = std::sqrt(Dot(*this, *this));
    if (norm < 1e-15f) {
        return Identity();
    }
    return {x / norm, y / norm, z / norm, w / norm};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    // A non-negative w limits the angle to 180 degrees: w = -0.5 would mean 240 degrees, and
    // flipped it means 120 about the opposite axis.
    const Quaternion q = w < 0.0f ? Quaternion{-x, -y, -z, -w}.normalized() : normalized();
    angle = 2.0f * std::acos(Mathf::Min(q.w, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // With almost no turn the axis is undefined, so a fixed unit axis replaces a division by
    // nearly zero.
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace platform
