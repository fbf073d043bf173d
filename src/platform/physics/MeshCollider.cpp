/*
 * Turns a vertex list and an index list into a Bullet triangle-mesh shape. Each setter stores its
 * list and calls ShapeChanged; indices are checked against vertices in BuildShape, where both
 * lists are read together.
 */
#include "platform/physics/MeshCollider.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

void MeshCollider::SetVertices(std::vector<Vector3> value) {
    m_vertices = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<int32_t> value) {
    m_triangles = std::move(value);
    ShapeChanged();
}

void MeshCollider::BuildShape(ShapeData& out, Vector3 s) const {
    const int n = static_cast<int>(m_vertices.size());
    size_t dropped = 0;
    // The bound leaves out a trailing partial triangle: with 8 indices the loop runs for i = 0 and
    // 3, and the warning reports the last 2.
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const int a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    if (dropped > 0 || m_triangles.size() % 3 != 0) {
        engine().log().Warning(
            "MeshCollider on '" + gameObject().name() + "': dropped " + std::to_string(dropped) +
            " triangle(s) with a vertex index out of 0.." + std::to_string(n - 1) + " and " +
            std::to_string(m_triangles.size() % 3) + " trailing index(es)");
    }
    if (out.indices.empty())
        return;  // nothing to collide with
    // The scale is baked into the vertices, so a new scale needs a new build.
    for (const Vector3& v : m_vertices)
        out.vertices.insert(out.vertices.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
    // Bullet keeps pointers into out's vectors instead of copying them, so neither may be resized
    // while the shape lives.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int), n,
        out.vertices.data(), 3 * sizeof(btScalar));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Property("vertices", &MeshCollider::SetVertices)
        .Property("triangles", &MeshCollider::SetTriangles)
        .Property("sharedMaterial", &MeshCollider::SetSharedMaterialName);
}

}  // namespace platform
