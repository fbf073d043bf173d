/*
 * Builds rotation, placement, camera and projection matrices, and inverts, transposes and applies
 * them. TRS and View both start from Rotate, while Perspective and Ortho fill in their elements
 * directly and expect points already in the space View produces. Inverse and determinant share one
 * cofactor pass, done in double and narrowed to float at the end. The member operations leave
 * their own matrix untouched and return a new value.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace platform {

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    // The formulas hold only for unit length. For 90 degrees about Z, z and w are both about
    // 0.7071, so zz and wz are 0.5; this element becomes 0, (0, 1) becomes -1 and (1, 0) becomes
    // 1, which turns X onto Y.
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 r = Rotate(rot);
    // Multiplying each rotation column by its axis scale equals a product with Scale on the right,
    // without the full matrix multiply.
    for (int col = 0; col < 3; ++col) {
        const float s = scale[col];
        for (int row = 0; row < 3; ++row) {
            r(row, col) *= s;
        }
    }
    // The offset goes into the last column, which the scaling loop does not touch, so the position
    // stays unscaled.
    r(0, 3) = pos.x, r(1, 3) = pos.y, r(2, 3) = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // These two elements map depth. With zNear 1 and zFar 3 they are -2 and -3: a point at z = -1
    // gives -1 / 1 = -1, and one at z = -3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes clip w equal to -z, so the later divide by w shrinks distant points. Element (3, 3)
    // must stay 0, hence the start from a zero matrix rather than Identity.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    // Identity keeps w at 1, so there is no perspective divide. With left 0 and right 4 the X
    // scale is 0.5 and the offset -1, taking 0 to -1 and 4 to 1.
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rigid transform needs no general inversion: rotate back, then undo the
    // offset.
    const Quaternion back = Quaternion::Inverse(rotation);
    // Translate acts first and brings the camera to the origin; swapping the factors would rotate
    // about the world origin instead.
    const Matrix4x4 worldToCamera = Rotate(back) * Translate(-position);
    // The flip comes last, in camera space: a point 5 units ahead has z = 5 there and -5 in view
    // space.
    return Scale({1.0f, 1.0f, -1.0f}) * worldToCamera;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

namespace {

// Cofactor expansion in double: the engine inverts view and model matrices whose small
// elements would otherwise lose digits.
struct Cofactors {
    // The adjugate, that is the transposed cofactors not yet divided by det, in the same
    // column-major layout as the matrix.
    double inv[16];
    double det;
};

Cofactors ComputeCofactors(const float* f) {
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = f[i];
    }
    Cofactors c{};
    double* inv = c.inv;
    // Each entry is a signed 3x3 minor. For a uniform scale of 2, this one is 2 * 2 * 1 = 4 and
    // det is 8, so Inverse yields 0.5.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // First row of the adjugate times first column of the matrix, reusing four minors already
    // computed.
    c.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return c;
}

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(ComputeCofactors(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Cofactors c = ComputeCofactors(m);
    Matrix4x4 r;
    // Only an exact zero counts as singular, and the early return avoids dividing by it.
    if (c.det == 0.0) {
        return r;
    }
    for (int i = 0; i < 16; ++i) {
        r.m[i] = static_cast<float>(c.inv[i] / c.det);
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // A w of 1 makes the translation column count.
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    if (h.w == 0.0f) {
        return h.xyz();
    }
    return h.xyz() / h.w;
}

}  // namespace platform
