#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// The triangles of one material: a range of the mesh's index list.
struct ModelSubmesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // a multiple of 3
    int material = -1;        // index in Model::materials; -1: the renderer's default
};

// One mesh as vertex arrays in the engine's frame (left-handed, metres), triangles wound
// clockwise seen from outside. normals and uvs are empty when the file has none; joints and
// weights are empty for a mesh that is not skinned, else one entry a vertex: four joint
// indices into the skin and their weights (summing to 1). uvs keep glTF's origin (the top left
// of the image).
struct ModelMesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::array<uint16_t, 4>> joints;
    std::vector<Vector4> weights;
    std::vector<uint32_t> indices;  // three a triangle, each < positions.size()
    std::vector<ModelSubmesh> submeshes;
};

}  // namespace platform
