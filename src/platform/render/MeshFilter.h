#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/data/SizeRule.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/Mesh.h"

namespace platform {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad, Terrain };

// Which mesh an object shows: a shape made by code from the fields below (metres). The mesh is
// built on first use and again after Invalidate(); composed models are objects with children.
class MeshFilter : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vector3 size{1, 1, 1};  // Box: edge lengths; Plane/Quad/Terrain: x and z (Quad: x and y)
    float radius = 0.5f;    // Sphere, Capsule, Cylinder [Limit: > 0]
    float height = 2;       // Capsule, Cylinder; Terrain: highest point [Limit: >= 0]
    int segments = 24;      // round shapes [Limit: 3..128]; Terrain: cells a side [1..512]
    int seed = 1;           // Terrain noise

    // The mesh for the current field values.
    const Mesh& mesh();
    // Call after changing a field so the next mesh() rebuilds; the renderer re-uploads it.
    void Invalidate() {
        m_mesh.reset();
        ++m_revision;
    }
    uint64_t revision() const { return m_revision; }

    static void Reflect(TypeBuilder<MeshFilter>& t) {
        t.Field("shape", &MeshFilter::shape)
            .Field("size", &MeshFilter::size, NotNegative{}, kNotNegative)
            .Field("radius", &MeshFilter::radius, NotNegative{}, kNotNegative)
            .Field("height", &MeshFilter::height, NotNegative{}, kNotNegative)
            .Field("segments", &MeshFilter::segments)
            .Field("seed", &MeshFilter::seed);
    }

private:
    std::unique_ptr<Mesh> m_mesh;
    uint64_t m_revision = 0;
};

}  // namespace platform
