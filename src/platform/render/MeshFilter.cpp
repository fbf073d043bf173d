/*
 * Builds the mesh chosen by the shape field on first request and keeps it until Invalidate() drops
 * it, bringing some out-of-range fields into the builders' limits on the way.
 */
#include "platform/render/MeshFilter.h"

#include <algorithm>

#include "platform/render/MeshBuilder.h"

namespace platform {

// Field edits have no effect while a mesh is cached, and the returned reference ends with the next
// Invalidate().
const Mesh& MeshFilter::mesh() {
    if (m_mesh)
        return *m_mesh;
    const int seg = std::clamp(segments, 3, 128);
    const float r = std::max(radius, 0.001f);
    Mesh m;
    switch (shape) {
        case MeshShape::Box:
            m = MeshBuilder::Box(size);
            break;
        case MeshShape::Sphere:
            m = MeshBuilder::Sphere(r, seg);
            break;
        case MeshShape::Capsule:
            // Raises the height to fit both caps: radius 1 with height 1.5 builds 2.
            m = MeshBuilder::Capsule(r, std::max(height, 2 * r), seg);
            break;
        case MeshShape::Cylinder:
            m = MeshBuilder::Cylinder(r, height, seg);
            break;
        case MeshShape::Plane:
            m = MeshBuilder::Plane(size.x, size.z);
            break;
        case MeshShape::Quad:
            m = MeshBuilder::Quad(size.x, size.y);
            break;
        case MeshShape::Terrain:
            // Clamps the raw field again, since seg stops at 128.
            m = MeshBuilder::Terrain(size.x, size.z, std::clamp(segments, 1, 512), height,
                                     static_cast<uint32_t>(seed));
            break;
    }
    m_mesh = std::make_unique<Mesh>(std::move(m));
    return *m_mesh;
}

}  // namespace platform
