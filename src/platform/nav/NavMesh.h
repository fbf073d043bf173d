#pragma once

#include "platform/nav/NavMeshHit.h"

namespace platform {

class Engine;

// Queries on the engine's navigation mesh, for code that holds the engine.
namespace NavMesh {

// See NavigationWorld::SamplePosition; false with no NavigationWorld or no mesh.
bool SamplePosition(Engine& engine, Vector3 point, NavMeshHit& hit, float maxDistance,
                    int areaMask = kNavAllAreas);

}  // namespace NavMesh
}  // namespace platform
