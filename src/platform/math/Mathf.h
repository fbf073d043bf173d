#pragma once

// Scalar helpers with the semantics the game logic was written against: angles in degrees,
// interpolation parameters clamped where the name says so, banker's rounding, Sign(0) == 1.

#include <cmath>
#include <limits>

namespace platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal), as the game logic's engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float f) { return f < 0 ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    /// 1 for f >= 0 (zero included), else -1.
    static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

    /// `value` limited to [min, max]. [Limit: min <= max]
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Hermite ease between from and to; t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Steps `current` toward `target` by at most `maxDelta` (a negative maxDelta moves away).
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    /// Trigonometry is in radians, as in the C library.
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    /// Nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
    static float Round(float f);
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    /// True when a and b differ by less than a millionth of the larger (or by about nothing).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    /// t wrapped into [0, length]. [Limit: length > 0]
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// t bounced back and forth in [0, length]. [Limit: length > 0]
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    /// Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Lerp between angles in degrees along the shortest way; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    /// MoveTowards for angles in degrees, wrapping around 360.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// Critically damped spring toward `target`.
    /// @param currentVelocity  carried between calls, in units per second (updated)
    /// @param smoothTime  rough time to reach the target, in seconds [Limit: >= 0.0001, smaller
    ///                    values are raised to it]
    /// @param maxSpeed  cap on the speed, in units per second (Infinity for none)
    /// @param deltaTime  time step, in seconds [Limit: >= 0; 0 returns current unchanged]
    /// Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

}  // namespace platform
