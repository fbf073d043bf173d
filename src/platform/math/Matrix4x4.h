#pragma once

// A 4x4 float matrix, column-major (m[col * 4 + row]) as OpenGL takes it. Points are column
// vectors: (A * B) * p applies B first. Transforms are in the engine's left-handed axes.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

struct Matrix4x4 {
    /// Column-major storage; all zero by default (use Identity() for a neutral transform).
    float m[16] = {};

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Zero() { return {}; }

    /// Element at `row`, `col`. [Limit: 0..3 each]
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    /// Column / row by index. [Limit: 0..3]
    constexpr Vector4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        m[col * 4] = v.x, m[col * 4 + 1] = v.y, m[col * 4 + 2] = v.z, m[col * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int row) const {
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    constexpr void SetRow(int row, Vector4 v) {
        m[row] = v.x, m[4 + row] = v.y, m[8 + row] = v.z, m[12 + row] = v.w;
    }

    /// Translation by `v` (in metres).
    static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 r = Identity();
        r.m[12] = v.x, r.m[13] = v.y, r.m[14] = v.z;
        return r;
    }
    /// Rotation by the unit quaternion `q`.
    static Matrix4x4 Rotate(Quaternion q);
    /// Scale by `s` along each axis.
    static constexpr Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z, r.m[15] = 1.0f;
        return r;
    }
    /// Translate(pos) * Rotate(rot) * Scale(scale): scales, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);

    /// OpenGL-style projection: view space looks down -Z, depth maps to clip z/w in [-1, 1].
    /// The renderer flips Z of the engine's left-handed view space (see View) before it.
    /// @param fovY  vertical field of view, in degrees [Limit: (0, 180)]
    /// @param aspect  width / height [Limit: > 0]
    /// @param zNear, zFar  clip distances, in metres [Limit: 0 < zNear < zFar]
    static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
    /// OpenGL-style orthographic projection of the box [left, right] x [bottom, top] x
    /// [-zNear, -zFar] (view space looking down -Z) onto clip space [-1, 1]^3.
    /// [Limit: left != right, bottom != top, zNear != zFar]
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    /// World-to-view matrix for a camera at `position` with `rotation`, in OpenGL's
    /// right-handed view space (camera looks down -Z): Scale(1, 1, -1) * Inverse(TRS(...)).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);

    /// The inverse; the zero matrix when this one is singular (determinant 0).
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float determinant() const;

    /// Full projective transform of a point (divides by w; w == 0 leaves x, y, z undivided).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform of a point (ignores the bottom row).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// Transform of a direction (upper 3x3 only; no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a(row, k) * b(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}
constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
/// Exact comparison of all elements.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace platform
