#pragma once

// What a navigation mesh is built from, gathered from a scene; and the Recast build itself.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshCache.h"

namespace platform {

class Engine;
class Scene;

struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float agentSlope = 45;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    uint32_t walkableLayers = 0xFFFFFFFFu;
};

struct NavLink {
    Vector3 start;
    Vector3 end;
    float radius = 0.5f;
    bool biDirectional = true;
};

struct NavInput {
    NavBuildSettings settings;
    // The volume the build covers, world metres; empty (min > max) when there is no geometry.
    Vector3 boundsMin{1, 1, 1};
    Vector3 boundsMax{0, 0, 0};
    std::vector<float> vertices;  // x, y, z per vertex, world metres
    std::vector<int> triangles;   // front faces up are floor (see MeshCollider)
    std::vector<NavLink> links;
    std::vector<Vector3> seeds;
    int leftOut = 0;  // colliders past the limits, each reported in the log

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // Content hash of everything the build reads.
    uint64_t Hash() const;
};

// Static solid colliders of the scene on walkable layers, its settings, links and seeds.
// Pieces past the limits of NavMeshSettings.h are left out, each with an error in the log.
NavInput GatherNavInput(Engine& engine, const Scene& scene);

// Runs Recast over the input in square tiles (kNavTileSize metres, each with a border so
// neighbours join edge to edge) and packs each as a Detour tile; `threads` workers build the
// tiles at once. The tiles are the same whatever the number of workers. Polygon flags: bit
// (area) - walkable 0, links 2. An off-mesh link goes into the tile its start lies in.
//
// Cost: grows with the cells of the area built (its x by z cells times the surfaces stacked
// over each) and with the triangles, plus a border of a few cells around every tile; divided
// among the workers.
//
// The tops of unturned boxes (most of a level's floors) go into the heightfield without
// Recast's clipping of triangles against every cell, with the same spans; `levelRectangles`
// false sends them through Recast too (what the quick way is checked against).
bool BuildNavTiles(const NavInput& input, int threads, NavTileSet& tiles, std::string& error,
                   bool levelRectangles = true);

// Workers for a build: the cores this process may run on, at most kNavMaxBuildThreads.
int NavBuildThreads();

}  // namespace platform
