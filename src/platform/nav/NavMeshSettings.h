#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {

// Tunes the navigation mesh built for the scene it is in (the first one found). Without one
// the defaults below apply.
class NavMeshSettings : public Component {
public:
    // Agent size the mesh is built for, in metres. [Limit: > 0]
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    // Highest ledge walked up without a link, in metres. [Limit: >= 0]
    float agentClimb = 0.4f;
    // Steepest walkable slope, in degrees. [Limit: 0..90]
    float agentSlope = 45;
    // Voxel size across and up, in metres; smaller is finer and slower. [Limit: > 0]
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Layers whose static colliders are ground (bit n = layer n).
    int32_t walkableLayers = -1;
    // Points that must be reachable: polygons not connected to one of these (or to an agent)
    // are closed. Empty with no agents: the largest connected area is kept.
    std::vector<Vector3> seedPoints;

    static void Reflect(TypeBuilder<NavMeshSettings>& t);
};

}  // namespace platform
