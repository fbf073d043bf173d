#pragma once

namespace platform {

class TypeRegistry;

// Registers the navigation components for scene data: NavMeshSettings, OffMeshLink,
// NavMeshAgent.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace platform
