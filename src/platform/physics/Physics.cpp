/*
 * Forwards each free query to the PhysicsWorld subsystem of the engine passed in. World looks the
 * subsystem up on every call, so nothing is cached here and a world added later serves the next
 * query. Without a world the bool queries return false, the list queries return an empty vector
 * and IgnoreLayerCollision does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"

namespace platform::Physics {

namespace {
// Null when the engine has no PhysicsWorld, so callers test the pointer before using it.
PhysicsWorld* World(Engine& engine) {
    return engine.GetSubsystem<PhysicsWorld>();
}
}  // namespace

bool Raycast(Engine& engine, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, QueryTriggerInteraction qti, const Collider* ignore) {
    PhysicsWorld* w = World(engine);
    // The short circuit leaves hit untouched when there is no world, so hit means something only
    // after a true result.
    return w != nullptr && w->Raycast(origin, direction, hit, maxDistance, layerMask, qti, ignore);
}

std::vector<RaycastHit> RaycastAll(Engine& engine, Vector3 origin, Vector3 direction,
                                   float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction qti, const Collider* ignore) {
    PhysicsWorld* w = World(engine);
    return w != nullptr ? w->RaycastAll(origin, direction, maxDistance, layerMask, qti, ignore)
                        : std::vector<RaycastHit>{};
}

bool Linecast(Engine& engine, Vector3 start, Vector3 end, RaycastHit& hit, uint32_t layerMask,
              QueryTriggerInteraction qti, const Collider* ignore) {
    PhysicsWorld* w = World(engine);
    return w != nullptr && w->Linecast(start, end, hit, layerMask, qti, ignore);
}

bool SphereCast(Engine& engine, Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance, uint32_t layerMask, QueryTriggerInteraction qti,
                const Collider* ignore) {
    PhysicsWorld* w = World(engine);
    return w != nullptr &&
           w->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, qti, ignore);
}

std::vector<Collider*> OverlapSphere(Engine& engine, Vector3 center, float radius,
                                     uint32_t layerMask, QueryTriggerInteraction qti,
                                     const Collider* ignore) {
    PhysicsWorld* w = World(engine);
    return w != nullptr ? w->OverlapSphere(center, radius, layerMask, qti, ignore)
                        : std::vector<Collider*>{};
}

bool CheckSphere(Engine& engine, Vector3 center, float radius, uint32_t layerMask,
                 QueryTriggerInteraction qti, const Collider* ignore) {
    PhysicsWorld* w = World(engine);
    return w != nullptr && w->CheckSphere(center, radius, layerMask, qti, ignore);
}

void IgnoreLayerCollision(Engine& engine, int a, int b, bool ignore) {
    // Without a world the setting is dropped, not remembered, so a world added later does not
    // receive it.
    if (PhysicsWorld* w = World(engine))
        w->IgnoreLayerCollision(a, b, ignore);
}

}  // namespace platform::Physics
