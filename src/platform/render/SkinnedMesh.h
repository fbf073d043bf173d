#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// A mesh that follows a skeleton, as the renderer draws it: vertices in the space of the
// object the skeleton hangs under (its bind pose), up to four joints a vertex with weights
// summing to 1, and one colour a submesh (its material). Immutable once made and shared by
// every object that shows it, so the GPU copy is made once per mesh, not once per object.
struct SkinnedMesh {
    struct Submesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;  // a multiple of 3
        Color color = Color::White();
    };

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;                 // empty or one a vertex
    std::vector<Vector2> uvs;                     // empty or one a vertex
    std::vector<std::array<uint16_t, 4>> joints;  // one a vertex, each < inverseBind.size()
    std::vector<Vector4> weights;                 // one a vertex
    std::vector<uint32_t> indices;                // three a triangle
    std::vector<Submesh> submeshes;
    // A joint's matrix from the object's space to the joint's bind space.
    std::vector<Matrix4x4> inverseBind;

    int jointCount() const { return static_cast<int>(inverseBind.size()); }
    // Stable for the mesh's life and never reused: the renderer's cache key.
    const uint64_t id = NextId();

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};

}  // namespace platform
