/*
 * Places a pickup where a soldier died. Drop looks for ground along a downward ray, skipping
 * colliders that IsMine finds to be his own, and builds the template there, turned to his heading.
 */
#include "ai/AmmoDrop.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Kestrune::AI {

platform::GameObject* AmmoDrop::Drop() {
    if (pickup.empty())
        return nullptr;
    const platform::Vector3 point = transform().TransformPoint(offset);
    const platform::Vector3 up{0, 1, 0};
    platform::Vector3 at = point;
    // Starting above the point still finds a floor slightly higher than it; the ray is 1 + 4 = 5
    // metres long. The loop takes the first hit that passes, so it counts on hits coming nearest
    // first.
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(
             engine(), point + up * kRayStart, up * -1.0f, kRayStart + kGroundReach,
             platform::kAllLayers, platform::QueryTriggerInteraction::Ignore)) {
        // Bodies (the player, a car, another's ragdoll) are no ground: only static colliders.
        if (hit.collider() == nullptr || hit.rigidbody() != nullptr ||
            IsMine(hit.collider()->transform()))
            continue;
        at = hit.point;
        break;
    }
    // Upright, turned as the soldier was: the box is built standing on its origin.
    const platform::Vector3 forward = transform().forward();
    // Dropping the vertical part keeps the box level when the soldier is tilted. If he faces
    // straight up or down nothing is left to look along, hence the identity.
    const platform::Vector3 flat{forward.x, 0, forward.z};
    const platform::Quaternion rotation = flat.sqrMagnitude() > 0
                                              ? platform::Quaternion::LookRotation(flat)
                                              : platform::Quaternion::Identity();
    return engine().Instantiate(pickup, at, rotation);
}

// The walk starts at the part itself, so a collider on the soldier's own object counts too.
bool AmmoDrop::IsMine(const platform::Transform& part) const {
    for (const platform::Transform* t = &part; t != nullptr; t = t->parent()) {
        if (t == &transform())
            return true;
    }
    return false;
}

void AmmoDrop::Reflect(platform::TypeBuilder<AmmoDrop>& t) {
    t.Field("pickup", &AmmoDrop::pickup).Field("offset", &AmmoDrop::offset);
}

}  // namespace Kestrune::AI
