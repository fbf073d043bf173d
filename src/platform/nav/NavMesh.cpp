#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace platform::NavMesh {

bool SamplePosition(Engine& engine, Vector3 point, NavMeshHit& hit, float maxDistance,
                    int areaMask) {
    NavigationWorld* w = engine.GetSubsystem<NavigationWorld>();
    return w != nullptr && w->SamplePosition(point, hit, maxDistance, areaMask);
}

}  // namespace platform::NavMesh
