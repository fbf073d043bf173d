/*
 * Runs a projectile from launch to removal: a coroutine begun in Start ends it after its lifetime,
 * and each accepted contact runs effects, direct damage and blast, then removal if destroyOnHit is
 * set. SetShooter has to come before the first contact, since without a shooter no contact is
 * passed over. LifeTime, OnHitDamage and ExplosionForce are virtual, so a derived projectile can
 * replace one step and keep the order set by OnCollisionEnter.
 */
#include "weapons/PhysicsBullet.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/IHealth.h"
#include "weapons/WeaponHit.h"

namespace Kestrune {

void PhysicsBullet::SetShooter(const platform::GameObject* shooter) {
    // Going through the transform gives the non-const object that the reference holds; null clears
    // the shooter.
    m_shooter.Reset(shooter != nullptr ? &shooter->transform().gameObject() : nullptr);
}

void PhysicsBullet::Start() {
    audioSource = GetComponent<platform::AudioSource>();
    StartCoroutine(LifeTime(lifetime));
}

platform::Routine PhysicsBullet::LifeTime(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    engine().Destroy(&gameObject());
}

bool PhysicsBullet::IsShooterPart(const platform::GameObject* object) const {
    const platform::GameObject* shooter = m_shooter.get();
    if (shooter == nullptr || object == nullptr)
        return false;
    // Climbs from the object touched to the root. A part held by the shooter meets him on the way
    // up; his parent or sibling does not.
    for (const platform::Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == shooter)
            return true;
    }
    return false;
}

void PhysicsBullet::OnCollisionEnter(const platform::Collision& collision) {
    // isDoomed keeps a projectile already marked for removal from acting again when another
    // contact arrives before it is gone.
    if (isDoomed() || IsShooterPart(collision.gameObject()))
        return;
    if (!collision.contacts.empty())
        WeaponHit::OnCollision(bulletHitEffects, collision, collision.contacts.front(),
                               audioSource.get());
    OnHitDamage(collision, damage);
    // With damage 40, a touched target takes 40 from OnHitDamage and, if the sphere finds it too,
    // 40 more here.
    ExplosionForce(power, radius);
    if (destroyOnHit)
        engine().Destroy(&gameObject());
}

void PhysicsBullet::OnHitDamage(const platform::Collision& collision, int damageValue) {
    platform::GameObject* other = collision.gameObject();
    if (other == nullptr)
        return;
    if (auto* health = other->GetComponent<IHealth>())
        health->TakeDamage(damageValue);
}

void PhysicsBullet::ExplosionForce(float explosionPower, float explosionRadius) {
    const platform::Vector3 centre = transform().position();
    for (platform::Collider* collider :
         platform::Physics::OverlapSphere(engine(), centre, explosionRadius)) {
        platform::GameObject& object = collider->gameObject();
        // Takes the `damage` field at full value whatever the distance; only the push is given the
        // centre and radius.
        if (auto* health = object.GetComponent<IHealth>())
            health->TakeDamage(damage);
        if (auto* body = object.GetComponent<platform::Rigidbody>())
            body->AddExplosionForce(explosionPower, centre, explosionRadius, kUpwardsModifier);
    }
}

void PhysicsBullet::Reflect(platform::TypeBuilder<PhysicsBullet>& t) {
    t.Field("damage", &PhysicsBullet::damage)
        .Field("radius", &PhysicsBullet::radius)
        .Field("power", &PhysicsBullet::power)
        .Field("lifetime", &PhysicsBullet::lifetime)
        .Field("numberBullet", &PhysicsBullet::numberBullet)
        .Field("variance", &PhysicsBullet::variance)
        .Field("destroyOnHit", &PhysicsBullet::destroyOnHit)
        .Field("bulletHitEffects", &PhysicsBullet::bulletHitEffects);
}

}  // namespace Kestrune
