#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// The skinning arithmetic the GPU runs, on the CPU: the reference the shader is checked
// against and what code that needs a skinned vertex's place (without the GPU) uses.
//
// A palette holds one affine matrix a joint as its top three rows (12 floats, row by row), the
// layout of the bone texture the skinning shader reads: joint j's matrix is
// boneWorld(j) x inverseBind(j), taking a bind-pose vertex to world space.
struct Skinning {
    static constexpr int kFloatsPerJoint = 12;

    // Appends the rows of `m` (its last row is taken as 0 0 0 1).
    static void AppendRows(const Matrix4x4& m, std::vector<float>& palette);
    // Joint j's matrix back from a palette.
    static Matrix4x4 JointMatrix(const float* palette, int joint);
    // The blended matrix of a vertex: the sum of its joints' matrices times their weights.
    static Matrix4x4 Blend(const float* palette, const std::array<uint16_t, 4>& joints,
                           Vector4 weights);
    // A bind-pose point in world space.
    static Vector3 Point(const float* palette, const std::array<uint16_t, 4>& joints,
                         Vector4 weights, Vector3 bindPosition);
    // A bind-pose normal in world space (normalized; the shader normalizes per fragment).
    static Vector3 Normal(const float* palette, const std::array<uint16_t, 4>& joints,
                          Vector4 weights, Vector3 bindNormal);
};

}  // namespace platform
