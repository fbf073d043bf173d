#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// Triangles in an object's local space, one normal and one texture coordinate per vertex.
// The renderer draws both faces, so builders need not agree on a winding.
struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;  // three per triangle

    // Appends `other` moved by `offset` (to compose simple models from parts).
    void Append(const Mesh& other, Vector3 offset);
};

}  // namespace platform
