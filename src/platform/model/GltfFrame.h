#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// glTF's frame is right-handed, +Y up, a model facing +Z (its left side at +X); the engine's is
// left-handed, +Y up, +Z forward, +X right. Mirroring X maps one onto the other and keeps a
// model's front at +Z and its left side on its left. Every value the model loader reads goes
// through these, and nowhere else is the frame changed.
struct GltfFrame {
    static constexpr Vector3 Point(Vector3 v) { return {-v.x, v.y, v.z}; }  // and directions
    // The same turn seen in the mirror: the axis mirrored, the sense reversed.
    static constexpr Quaternion Rotation(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }
    static constexpr Vector3 Scale(Vector3 s) { return s; }
    // M' = S M S with S = diag(-1, 1, 1, 1).
    static constexpr Matrix4x4 Matrix(const Matrix4x4& m) {
        Matrix4x4 out = m;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                if ((row == 0) != (col == 0))
                    out.m[col * 4 + row] = -m.m[col * 4 + row];
        return out;
    }
    // Winding is not a coordinate: glTF fronts are counter-clockwise seen from outside, the
    // engine's clockwise, so the loader writes a triangle (a, b, c) as (a, c, b).
};

}  // namespace platform
