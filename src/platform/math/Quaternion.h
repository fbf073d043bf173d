#pragma once

// A rotation as a unit quaternion. Axes are left-handed (Y up, +Z forward, +X right); a
// positive angle about an axis turns, e.g., +Z toward +X about Y and +Z toward -Y about X.
// Angles at this interface are in degrees.

#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    /// Rotation by Euler angles in degrees, applied roll z first, then pitch x, then yaw y
    /// (= rotY * rotX * rotZ).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation of `angle` degrees about `axis` (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Rotation whose +Z is `forward` and whose +Y is as close to `upwards` as possible.
    /// Identity for a zero forward; when forward is parallel to upwards, the shortest turn
    /// from +Z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    /// Shortest rotation that turns direction `from` onto direction `to` (any lengths).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalized linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns `from` toward `to` by at most `maxDegreesDelta` degrees; never past `to`.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// The opposite rotation (conjugate over squared norm; identity for a zero quaternion).
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle of the rotation that takes a to b, in degrees [0, 180] [Limit: unit quaternions].
    static float Angle(Quaternion a, Quaternion b);

    /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this
    /// rotation. Pitch comes back in [0, 90] or [270, 360); at +-90 pitch, roll is 0.
    Vector3 eulerAngles() const;
    /// This quaternion scaled to unit length; identity if it is (nearly) zero.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    /// Angle in degrees and unit axis of this rotation (axis is +X for identity).
    void ToAngleAxis(float& angle, Vector3& axis) const;
};

/// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// `v` rotated by `q` [Limit: q of unit length].
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
}
/// Approximate, as the game logic expects: true when the two represent the same rotation
/// with the same sign (Dot > 1 - 1e-6). q and -q, the same rotation, compare unequal.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1 - 1e-6f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace platform
