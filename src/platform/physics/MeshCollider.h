#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace platform {

// A static triangle mesh (level geometry). Triangles are wound clockwise seen from their
// front, the engine's left-handed convention; the navigation mesh treats a triangle as floor
// when its front faces up. On a dynamic Rigidbody a mesh is ignored (with a warning): Bullet
// cannot simulate concave meshes.
class MeshCollider : public Collider {
public:
    // Local-space vertices, in local units.
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> value);
    // Three vertex indices per triangle. [Limit: size a multiple of 3; each < vertices().size()]
    // Bad triangles are dropped with a warning.
    const std::vector<int32_t>& triangles() const { return m_triangles; }
    void SetTriangles(std::vector<int32_t> value);

    void BuildShape(ShapeData& out, Vector3 lossyScale) const override;

    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    std::vector<Vector3> m_vertices;
    std::vector<int32_t> m_triangles;
};

}  // namespace platform
