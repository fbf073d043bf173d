#pragma once

#include <cstddef>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// An axis-aligned box, in whatever space its user says.
struct Aabb {
    Vector3 min, max;

    // The box around `points` [Limit: count >= 1]; an empty range gives a box at the origin.
    static Aabb Around(const Vector3* points, size_t count);
    // The box around this one moved into another space by `m` (affine): conservative, so it
    // never loses a point of the original box.
    Aabb Transformed(const Matrix4x4& m) const;
    Vector3 center() const { return (min + max) * 0.5f; }
};

// The six planes of a view volume, taken from a view-projection matrix with GL's clip space
// (-w <= x, y, z <= w): a camera's perspective or the shadow map's orthographic box. Used to
// leave out of a pass what it cannot see.
//
// Cost: a test is six plane checks, O(1).
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (so a box near a corner of the
    // volume may pass while outside it: drawing it costs time, never a missing object).
    bool Intersects(const Aabb& box) const;

private:
    struct Plane {
        Vector3 normal;  // points into the volume
        float d = 0;
    };
    Plane m_planes[6];
};

}  // namespace platform
