#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace platform {

Aabb Aabb::Around(const Vector3* points, size_t count) {
    if (count == 0)
        return {};
    Aabb box{points[0], points[0]};
    for (size_t i = 1; i < count; ++i) {
        const Vector3 p = points[i];
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

Aabb Aabb::Transformed(const Matrix4x4& m) const {
    // The centre moves with the matrix; each half extent spreads over the axes by the absolute
    // values of the matrix's rows (Arvo's method).
    const Vector3 c = m.MultiplyPoint3x4(center());
    const Vector3 e = (max - min) * 0.5f;
    Vector3 half;
    float* out[3] = {&half.x, &half.y, &half.z};
    for (int r = 0; r < 3; ++r) {
        *out[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
    }
    return {c - half, c + half};
}

Frustum::Frustum(const Matrix4x4& vp) {
    auto row = [&vp](int r) { return Vector4(vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
        m_planes[i] = {{planes[i].x, planes[i].y, planes[i].z}, planes[i].w};
}

bool Frustum::Intersects(const Aabb& box) const {
    for (const Plane& p : m_planes) {
        // The corner of the box farthest along the plane's normal.
        const Vector3 far{p.normal.x >= 0 ? box.max.x : box.min.x,
                          p.normal.y >= 0 ? box.max.y : box.min.y,
                          p.normal.z >= 0 ? box.max.z : box.min.z};
        if (Vector3::Dot(p.normal, far) + p.d < 0)
            return false;
    }
    return true;
}

}  // namespace platform
