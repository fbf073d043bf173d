#pragma once

// A 2D vector: screen positions (in pixels, origin bottom-left), stick axes, plane offsets.

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    /// Component by index: 0 is x, 1 is y. [Limit: 0..1; others read y]
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero when the magnitude is below 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    /// t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    /// Moves at most `maxDistanceDelta` (in units) toward target; never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// `v` shortened to at most `maxLength` (in units) [Limit: >= 0].
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    /// Unsigned angle between the directions, in degrees [0, 180]; 0 if either is zero.
    static float Angle(Vector2 from, Vector2 to);
    /// Angle in degrees (-180, 180]; positive when `to` is counter-clockwise from `from`
    /// (x toward y).
    static float SignedAngle(Vector2 from, Vector2 to);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& a, float s) {
    return a = a * s;
}
constexpr Vector2& operator/=(Vector2& a, float s) {
    return a = a / s;
}
/// Exact comparison; use a tolerance in code that compares computed values.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace platform
