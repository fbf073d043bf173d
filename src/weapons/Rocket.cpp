/*
 * Turns the first thing a flying rocket meets into one blast. FixedUpdate looks ahead by ray and
 * OnCollisionEnter takes contacts; both pass over the shooter and end in BurstAt, which marks the
 * rocket spent, moves it and calls ExplosionForce before destroying it. ExplosionForce centres on
 * the moved transform and uses ExposedDistance and DamageAt to settle what each collider found
 * suffers.
 */
#include "weapons/Rocket.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/IHealth.h"
#include "weapons/ExplosionEffect.h"

namespace Kestrune {

namespace {
// Metres the blast centre is set back from the surface struck, against the flight: the lines
// to the targets then start in the open, not inside the wall or the ground.
constexpr float kSetBack = 0.15f;
// Metres the look-ahead ray reaches past one step's flight: the rocket's own size.
constexpr float kReach = 0.1f;
constexpr auto kSolidOnly = platform::QueryTriggerInteraction::Ignore;

bool IsUnder(const platform::GameObject& object, const platform::GameObject& holder) {
    for (const platform::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &holder)
            return true;
    }
    return false;
}
}  // namespace

void Rocket::FixedUpdate() {
    if (m_exploded || isDoomed())
        return;
    auto* body = GetComponent<platform::Rigidbody>();
    if (body == nullptr)
        return;
    const platform::Vector3 velocity = body->velocity();
    const float speed = velocity.magnitude();
    if (!(speed > 0))
        return;
    const platform::Vector3 dir = velocity / speed;
    // At 50 m/s with a 0.02 s step the ray is 50 * 0.02 + 0.1 = 1.1 m long.
    const float reach = speed * engine().time().fixedDeltaTime + kReach;
    const platform::Vector3 from = transform().position();
    // One closest hit would not do: a part of the shooter in front of the rocket is passed over
    // and the next hit decides. The loop relies on the hits coming nearest first.
    for (const platform::RaycastHit& hit :
         platform::Physics::RaycastAll(engine(), from, dir, reach, platform::kAllLayers, kSolidOnly,
                                       GetComponent<platform::Collider>())) {
        if (hit.collider() == nullptr || IsShooterPart(&hit.collider()->gameObject()))
            continue;
        BurstAt(hit.point, dir);
        return;
    }
}

void Rocket::OnCollisionEnter(const platform::Collision& collision) {
    if (m_exploded || isDoomed() || IsShooterPart(collision.gameObject()))
        return;
    auto* body = GetComponent<platform::Rigidbody>();
    const platform::Vector3 v = body != nullptr ? body->velocity() : platform::Vector3{};
    // Without a body, or at rest, the direction is zero and BurstAt applies no set-back.
    const platform::Vector3 dir = v.sqrMagnitude() > 0 ? v.normalized() : platform::Vector3{};
    BurstAt(collision.contacts.empty() ? transform().position() : collision.contacts.front().point,
            dir);
}

void Rocket::BurstAt(platform::Vector3 point, platform::Vector3 flight) {
    // Set before the blast, so a later step or contact finds the flag and cannot burst the rocket
    // again.
    m_exploded = true;
    // Must come before ExplosionForce, which reads this position as its centre. Flying along +x
    // into a wall at x = 10 puts the centre at 9.85.
    transform().SetPosition(point - flight * kSetBack);
    ExplosionForce(power, radius);
    engine().Destroy(&gameObject());
}

void Rocket::OnHitDamage(const platform::Collision& /*collision*/, int /*damageValue*/) {
    // The blast hurts what the rocket touched; a separate hit would count it twice.
}

int Rocket::DamageAt(float distance) const {
    // A radius of zero or less gives full damage and keeps the division below from running on
    // zero.
    if (!(radius > 0))
        return damage;
    // Damage 100 and radius 5 at distance 2 give a share of 0.6, so 60. The clamp matters because
    // a large collider can touch the sphere while its surface on the line lies past the radius.
    const float share = std::clamp(1 - distance / radius, 0.0f, 1.0f);
    return static_cast<int>(std::lround(static_cast<float>(damage) * share));
}

float Rocket::ExposedDistance(platform::Vector3 centre, const platform::Collider& target) const {
    const platform::Vector3 middle = target.transform().TransformPoint(target.center());
    platform::RaycastHit hit;
    // A line that meets nothing starts inside the target itself.
    if (!platform::Physics::Linecast(engine(), centre, middle, hit, platform::kAllLayers,
                                     kSolidOnly, GetComponent<platform::Collider>()))
        return 0;
    // A collider on a child of the target does not shield it, but one on its parent does.
    if (hit.collider() != nullptr && IsUnder(hit.collider()->gameObject(), target.gameObject()))
        return hit.distance;
    return -1;
}

void Rocket::ExplosionForce(float explosionPower, float explosionRadius) {
    const platform::Vector3 centre = transform().position();
    std::vector<const IHealth*> hurt;
    nlohmann::json log = nlohmann::json::array();
    for (platform::Collider* collider : platform::Physics::OverlapSphere(
             engine(), centre, explosionRadius, platform::kAllLayers, kSolidOnly)) {
        platform::GameObject& object = collider->gameObject();
        if (IsShooterPart(&object))
            continue;
        auto* health = object.GetComponent<IHealth>();
        auto* body = object.GetComponent<platform::Rigidbody>();
        // Both lookups stay on the collider's own object; scenery with neither is dropped before a
        // line is cast.
        if (health == nullptr && body == nullptr)
            continue;
        const float distance = ExposedDistance(centre, *collider);
        if (distance < 0)
            continue;  // behind cover
        // Several colliders can share one health: the first exposed one sets the damage, and a
        // shielded one before it does not use up the turn.
        if (health != nullptr && std::find(hurt.begin(), hurt.end(), health) == hurt.end()) {
            const int amount = DamageAt(distance);
            health->TakeDamage(amount);
            hurt.push_back(health);
            log.push_back({{"name", object.name()}, {"damage", amount}});
        }
        if (body != nullptr)
            body->AddExplosionForce(explosionPower, centre, explosionRadius, kUpwardsModifier);
    }
    PlayExplosionEffect(engine(), effect, centre);
    if (engine().events().enabled()) {
        engine().events().Emit({{"ev", "blast"},
                                {"object", gameObject().name()},
                                {"shooter", Shooter() != nullptr ? Shooter()->name() : ""},
                                {"position", {centre.x, centre.y, centre.z}},
                                {"hurt", std::move(log)}});
    }
}

void Rocket::Reflect(platform::TypeBuilder<Rocket>& t) {
    t.Base<PhysicsBullet>().Field("effect", &Rocket::effect);
}

}  // namespace Kestrune
