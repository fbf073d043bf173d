#pragma once

// A 3D vector in world or local space: left-handed, Y up, +Z forward, +X right, in metres
// (or whatever unit the caller's quantity has: velocities in m/s, Euler angles in degrees).

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (v.x, v.y, 0).
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    /// Component by index: 0 x, 1 y, 2 z. [Limit: 0..2; others read z]
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero when the magnitude is below 1e-5.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// The usual formula; in these left-handed axes Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    /// t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Reflection of `direction` off a plane with unit normal `inNormal`.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 inNormal) {
        const float d = -2.0f * Dot(inNormal, direction);
        return {d * inNormal.x + direction.x, d * inNormal.y + direction.y,
                d * inNormal.z + direction.z};
    }

    /// Moves at most `maxDistanceDelta` (in units) toward target; never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    /// Critically damped spring toward `target`; never overshoots.
    /// @param currentVelocity  carried between calls, in units per second (updated)
    /// @param smoothTime  rough time to reach the target, in seconds [Limit: >= 0.0001, smaller
    ///                    values are raised to it]
    /// @param maxSpeed  cap on the speed, in units per second (Mathf::Infinity for none)
    /// @param deltaTime  time step, in seconds [Limit: >= 0; 0 returns current unchanged]
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    /// Unsigned angle between the directions, in degrees [0, 180]; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees [-180, 180], positive when turning from -> to is a positive rotation
    /// about `axis` (Quaternion::AngleAxis sense). 180 is reported as +180.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Component of `v` along `onNormal` (any length); zero if onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    /// `v` with its component along `planeNormal` (any length) removed.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    /// `v` shortened to at most `maxLength` (in units) [Limit: >= 0].
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Rotates a toward b along the great arc and lerps the length; t clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& a, float s) {
    return a = a * s;
}
constexpr Vector3& operator/=(Vector3& a, float s) {
    return a = a / s;
}
/// Exact comparison; use a tolerance in code that compares computed values.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

}  // namespace platform
