#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// The result of NavMesh::SamplePosition.
struct NavMeshHit {
    Vector3 position;    // the nearest point on the mesh, world metres
    float distance = 0;  // from the sampled point, metres
    int mask = 0;        // area bit of the polygon found (1 << area)
    bool hit = false;
};

// Navigation areas: bit n of an area mask selects area n.
constexpr int kNavAreaWalkable = 0;
constexpr int kNavAreaJump = 2;  // off-mesh links
constexpr int kNavAllAreas = -1;

}  // namespace platform
