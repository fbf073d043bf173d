/*
 * Packs joint matrices into a flat float palette and poses vertices from it: Point and Normal both
 * go through Blend, which rebuilds its matrices with JointMatrix.
 */
#include "platform/render/Skinning.h"

namespace platform {

void Skinning::AppendRows(const Matrix4x4& m, std::vector<float>& palette) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            palette.push_back(m(row, col));
}

Matrix4x4 Skinning::JointMatrix(const float* palette, int joint) {
    // Joint 2 starts at float 24, so its row 1, column 3 is float 31.
    const float* rows = palette + static_cast<size_t>(joint) * kFloatsPerJoint;
    // Identity supplies the bottom row, which the palette does not store.
    Matrix4x4 m = Matrix4x4::Identity();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            m(row, col) = rows[row * 4 + col];
    return m;
}

Matrix4x4 Skinning::Blend(const float* palette, const std::array<uint16_t, 4>& joints,
                          Vector4 weights) {
    const float w[4] = {weights.x, weights.y, weights.z, weights.w};
    Matrix4x4 sum = Matrix4x4::Zero();
    for (int i = 0; i < 4; ++i) {
        // A joint of weight 0 is still read, so unused slots also need an index inside the
        // palette.
        const Matrix4x4 j = JointMatrix(palette, joints[static_cast<size_t>(i)]);
        for (int k = 0; k < 16; ++k)
            sum.m[k] += j.m[k] * w[i];
    }
    return sum;
}

Vector3 Skinning::Point(const float* palette, const std::array<uint16_t, 4>& joints,
                        Vector4 weights, Vector3 p) {
    return Blend(palette, joints, weights).MultiplyPoint3x4(p);
}

Vector3 Skinning::Normal(const float* palette, const std::array<uint16_t, 4>& joints,
                         Vector4 weights, Vector3 n) {
    // Blending and scale change the length, hence the normalizing.
    return Blend(palette, joints, weights).MultiplyVector(n).normalized();
}

}  // namespace platform
