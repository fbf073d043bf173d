#pragma once

#include <vector>

#include "platform/nav/NavMeshHit.h"

namespace platform {

class Engine;

// Queries on the engine's navigation mesh, for code that holds the engine.
namespace NavMesh {

// See NavigationWorld::SamplePosition; false with no NavigationWorld or no mesh.
bool SamplePosition(Engine& engine, Vector3 point, NavMeshHit& hit, float maxDistance,
                    int areaMask = kNavAllAreas);

// The corners of the shortest walk over open polygons from `from` to `to` (each within a few
// metres of the mesh), the first at `from`'s mesh point. When `to` cannot be reached the path
// ends at the reachable point nearest it and `partial` is set. False (and `corners` empty) with
// no mesh or when either end is off it. [Limit: at most kMaxPathCorners corners]
// Cost: one A* search over the polygons between the ends (at most kMaxPathPolygons).
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxPathCorners = 64;
bool CalculatePath(Engine& engine, Vector3 from, Vector3 to, std::vector<Vector3>& corners,
                   bool& partial);

}  // namespace NavMesh
}  // namespace platform
