#include "weapons/RayBullet.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/IHealth.h"
#include "weapons/Grenade.h"
#include "weapons/WeaponHit.h"

namespace Kestrune {

namespace {

// The health and the barrel a hit belongs to are the nearest up the hit object's parents: a
// soldier's hit zones are children of the object with its health, and a level holds its
// soldiers and barrels, so the scene's root would be the level.
void DeliverDamage(const platform::RaycastHit& hit, const RayShot& shot, int damage,
                   RayShotResult& result) {
    platform::GameObject& object = hit.transform()->gameObject();
    if (shot.targetTag.empty() || object.CompareTag(shot.targetTag)) {
        if (auto* health = object.GetComponentInParent<IHealth>()) {
            health->TakeDamage(damage);
            ++result.damaged;
            result.killed += health->Health() <= 0 ? 1 : 0;
        }
    }
    if (object.CompareTag("Barrel")) {
        if (auto* barrel = object.GetComponentInParent<Grenade>()) {
            barrel->BarrelExplosion();
            ++result.barrels;
        }
    }
}

}  // namespace

void RayBullet::Describe(platform::RecordFields<RayBullet>& f) {
    f.Field("model", &RayBullet::model)
        .Field("caliber", &RayBullet::caliber)
        .Field("bulletType", &RayBullet::type)  // "type" names the asset type in the file
        .Field("damage", &RayBullet::damage)
        .Field("variance", &RayBullet::variance)
        .Field("numberbullet", &RayBullet::numberbullet)
        .Field("bulletHitEffects", &RayBullet::bulletHitEffects)
        .Field("range", &RayBullet::range)
        .Field("force", &RayBullet::force);
}

platform::Vector3 RayBullet::PelletDirection(platform::Engine& engine, platform::Vector3 forward,
                                             int pellets) const {
    if (pellets <= 1)
        return forward;
    platform::Random& random = engine.random();
    const float x = random.Range(-variance, variance);
    const float y = random.Range(-variance, variance);
    const platform::Quaternion aim = platform::Quaternion::LookRotation(forward);
    return aim * platform::Quaternion::Euler(x, y, 0) * platform::Vector3::Forward();
}

int RayBullet::Fire(platform::Engine& engine, const RayShot& shot, RayShotResult* result) const {
    RayShotResult unused;
    RayShotResult& tally = result != nullptr ? *result : unused;
    const platform::Vector3 forward = shot.direction.normalized();
    if (forward == platform::Vector3::Zero() || !(range > 0))
        return 0;
    const platform::Collider* own =
        shot.shooter != nullptr ? shot.shooter->GetComponent<platform::Collider>() : nullptr;
    const int pellets = std::clamp<int32_t>(numberbullet, 1, kMaxPellets);
    int hits = 0;
    for (int i = 0; i < pellets; ++i) {
        const platform::Vector3 dir = PelletDirection(engine, forward, pellets);
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(engine, shot.origin, dir, hit, range, kRayLayers,
                                        platform::QueryTriggerInteraction::UseGlobal, own)) {
            continue;
        }
        ++hits;
        WeaponHit::OnRay(bulletHitEffects, hit, shot.audioSource);
        // A barrel set off here goes at the end of the frame, so its body still takes the push.
        DeliverDamage(hit, shot, damage, tally);
        if (hit.rigidbody() != nullptr && force > 0)
            hit.rigidbody()->AddForceAtPosition(dir * force, hit.point);
    }
    return hits;
}

}  // namespace Kestrune
