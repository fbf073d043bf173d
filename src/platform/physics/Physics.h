#pragma once

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Engine;

// The engine's physics queries as free functions, for code that holds the engine rather than
// the world: Physics::Raycast(engine(), ...). Same contracts as the PhysicsWorld methods;
// with no PhysicsWorld added to the engine every query finds nothing.
// `ignore` is the caster's own collider, left out before the narrow phase (PhysicsWorld).
namespace Physics {

bool Raycast(Engine& engine, Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
             QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
             const Collider* ignore = nullptr);
std::vector<RaycastHit> RaycastAll(Engine& engine, Vector3 origin, Vector3 direction,
                                   float maxDistance = Mathf::Infinity,
                                   uint32_t layerMask = kAllLayers,
                                   QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                                   const Collider* ignore = nullptr);
bool Linecast(Engine& engine, Vector3 start, Vector3 end, RaycastHit& hit,
              uint32_t layerMask = kAllLayers,
              QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
              const Collider* ignore = nullptr);
bool SphereCast(Engine& engine, Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                const Collider* ignore = nullptr);
std::vector<Collider*> OverlapSphere(
    Engine& engine, Vector3 center, float radius, uint32_t layerMask = kAllLayers,
    QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
    const Collider* ignore = nullptr);
bool CheckSphere(Engine& engine, Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                 const Collider* ignore = nullptr);
void IgnoreLayerCollision(Engine& engine, int a, int b, bool ignore = true);

}  // namespace Physics
}  // namespace platform
