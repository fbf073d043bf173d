/*
 * Binds each navigation component type to a string name, which is separate from the C++ class name
 * and does not change when a class is renamed.
 */
#include "platform/nav/RegisterNavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/OffMeshLink.h"

namespace platform {

void RegisterNavTypes(TypeRegistry& registry) {
    registry.Register<NavMeshSettings>("NavMeshSettings");
    registry.Register<OffMeshLink>("OffMeshLink");
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace platform
