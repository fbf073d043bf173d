#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {

// Limits of the navigation mesh build. Geometry past them is left out of the mesh with an
// error that names the object; a scene with nothing usable left has no mesh.
//
// Farthest a vertex may lie from the origin on any axis, in metres.
constexpr float kNavWorldExtent = 10000;
// Smallest transform scale on any axis of a collider the mesh is built from. [Limit: > 0]
constexpr float kNavMinScale = 1e-4f;
// Most build cells across the mesh's area (x cells times z cells): about 400 m square at the
// default cellSize. A larger level needs a larger cellSize.
constexpr long long kNavMaxGridCells = 2048LL * 2048LL;
// Most cells from the lowest to the highest geometry (Detour keeps heights in 16 bits).
constexpr int kNavMaxGridHeight = 65535;
// When one collider's footprint holds all the rest (the ground under a level), the mesh
// covers only the rest (with the agents, seed points and links) and this margin, in metres:
// the build follows the level's geometry, not the size of the ground slab under it.
constexpr float kNavLevelMargin = 8;
// Side of a navigation mesh tile, in metres: a level of 150 m builds in 25 tiles, enough to
// share among a few workers evenly, while the border each tile rasterises again stays near a
// tenth of the work.
constexpr float kNavTileSize = 32;
// Most worker threads building tiles at once: a phone's fast cores; more would take cores
// from the rest of the level's loading for little gain.
constexpr int kNavMaxBuildThreads = 4;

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
