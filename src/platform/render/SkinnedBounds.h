#pragma once

#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/SkinnedMesh.h"

namespace platform {

// Boxes around posed skinned meshes, so a pass can leave out the instances it cannot see.
// Each joint gets the box of the vertices it moves (in the mesh's bind space); a posed vertex
// is a weighted mean of its joints' matrices applied to it, so it lies inside the union of
// those boxes moved by their joints' matrices: the union is a conservative box of the pose.
//
// Cost: JointBoxes is O(vertices), once a mesh; InstanceBounds is O(joints) an instance.
class SkinnedBounds {
public:
    // One box a joint; a joint moving no vertex gets an empty box (min above max).
    static std::vector<Aabb> JointBoxes(const SkinnedMesh& mesh);
    // The world box of one instance whose joint matrices (Skinning's palette layout, three
    // rows of four floats a joint) start at `palette`.
    static Aabb InstanceBounds(const std::vector<Aabb>& jointBoxes, const float* palette);
};

}  // namespace platform
