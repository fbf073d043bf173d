/*
 * Blows an object up once, hurting and pushing what lies within its radius. A fuse started in
 * Start or a call to BarrelExplosion leads to Explode, which deals damage and force, sets off
 * nearby barrels after a delay, reports the blast and destroys the object. The m_exploded flag is
 * what keeps these routes from exploding it twice.
 */
#include "weapons/Grenade.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/IHealth.h"
#include "weapons/ExplosionEffect.h"

namespace Kestrune {

void Grenade::Start() {
    // Objects tagged "Barrel" get no fuse and wait for BarrelExplosion.
    if (!CompareTag("Barrel"))
        StartCoroutine(Explosion(time));
}

platform::Routine Grenade::Explosion(float fuse) {
    co_await platform::WaitForSeconds{fuse};
    Explode();
}

void Grenade::BarrelExplosion() {
    Explode();
}

// With damage 100 and radius 5, a distance of 2 gives 60. Without falloff the damage is full at
// any distance; a radius of zero also takes that way, which avoids dividing by it.
int Grenade::DamageAt(float distance) const {
    if (!damageFalloff || !(radius > 0))
        return damage;
    const float share = std::clamp(1 - distance / radius, 0.0f, 1.0f);
    return static_cast<int>(std::lround(static_cast<float>(damage) * share));
}

void Grenade::Explode() {
    if (m_exploded || isDoomed())
        return;
    // Set before any damage is dealt, so a call that leads back here from the loop returns at
    // once.
    m_exploded = true;
    const platform::Vector3 centre = transform().position();
    const std::vector<platform::Collider*> found =
        platform::Physics::OverlapSphere(engine(), centre, radius);
    PlayExplosionEffect(engine(), effect, centre);
    int hurt = 0;
    for (platform::Collider* collider : found) {
        platform::GameObject& object = collider->gameObject();
        if (auto* health = object.GetComponent<IHealth>()) {
            // Distance runs to the object's origin, not to its collider, so it can exceed the
            // radius; the clamp in DamageAt then gives 0.
            health->TakeDamage(
                DamageAt(platform::Vector3::Distance(centre, object.transform().position())));
            ++hurt;
        }
        if (auto* body = object.GetComponent<platform::Rigidbody>())
            body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
        if (chainReaction && object.CompareTag("Barrel")) {
            auto* other = object.GetComponentInParent<Grenade>();
            // With a delay of 0.2 seconds, a barrel reached only through a second one goes off 0.4
            // seconds after the first. Two blasts may both call the same barrel; its own flag
            // makes the later call do nothing.
            if (other != nullptr && other != this && !other->m_exploded)
                other->Invoke("BarrelExplosion", chainDelay);
        }
    }
    if (engine().events().enabled()) {
        engine().events().Emit({{"ev", "explosion"},
                                {"object", gameObject().name()},
                                {"position", {centre.x, centre.y, centre.z}},
                                {"colliders", found.size()},
                                {"hurt", hurt}});
    }
    engine().Destroy(&gameObject());
}

void Grenade::Reflect(platform::TypeBuilder<Grenade>& t) {
    t.Field("radius", &Grenade::radius)
        .Field("power", &Grenade::power)
        .Field("damage", &Grenade::damage)
        .Field("effect", &Grenade::effect)
        .Field("time", &Grenade::time)
        .Field("damageFalloff", &Grenade::damageFalloff)
        .Field("chainReaction", &Grenade::chainReaction)
        .Field("chainDelay", &Grenade::chainDelay)
        .Method("BarrelExplosion", &Grenade::BarrelExplosion);
}

}  // namespace Kestrune
