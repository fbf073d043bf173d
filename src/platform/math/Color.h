#pragma once

// A linear RGBA colour, each channel nominally in [0, 1] (values outside are kept until
// ToRGBA8). Alpha 1 is opaque and is the default.

#include <array>
#include <cstdint>

#include "platform/math/Mathf.h"

namespace platform {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    /// Transparent black.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// The game logic's yellow is slightly warm: (1, 235/255, 4/255).
    static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    /// Channel-wise interpolation, all four channels; t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    /// Channels clamped to [0, 1] and scaled to 0..255, halves rounded to even.
    std::array<uint8_t, 4> ToRGBA8() const;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
/// Scales all four channels, alpha included.
constexpr Color operator*(Color x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, Color x) {
    return x * s;
}
constexpr Color operator/(Color x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
/// Exact comparison.
constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

}  // namespace platform
