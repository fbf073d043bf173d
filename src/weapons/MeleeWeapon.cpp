/*
 * Turns each contact that begins into damage, a push, surface effects and an event, in that order.
 * Start only caches the audio source that is handed to the effects; the damage, force and surface
 * list are fields published through Reflect.
 */
#include "weapons/MeleeWeapon.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/IHealth.h"
#include "weapons/WeaponHit.h"

namespace Kestrune {

void MeleeWeapon::Start() {
    audioSource = GetComponent<platform::AudioSource>();
}

void MeleeWeapon::OnCollisionEnter(const platform::Collision& collision) {
    platform::GameObject* other = collision.gameObject();
    if (other == nullptr)
        return;
    if (auto* health = other->GetComponent<IHealth>())
        health->TakeDamage(damage);
    // Knocked back against its own facing: the direction comes from the object hit, not from
    // the swing.
    if (auto* body = other->GetComponent<platform::Rigidbody>())
        body->AddForce(-other->transform().forward() * force, platform::ForceMode::Impulse);
    // front() on an empty list is undefined. Damage and push need no contact point, so they are
    // dealt before this test.
    if (!collision.contacts.empty())
        WeaponHit::OnCollision(weaponHitSurface, collision, collision.contacts.front(),
                               audioSource.get());
    // Sent for any object touched, so `damage` is the configured value even when the target has no
    // IHealth.
    if (engine().events().enabled())
        engine().events().Emit({{"ev", "melee"}, {"target", other->name()}, {"damage", damage}});
}

void MeleeWeapon::Reflect(platform::TypeBuilder<MeleeWeapon>& t) {
    t.Field("damage", &MeleeWeapon::damage)
        .Field("force", &MeleeWeapon::force)
        .Field("weaponHitSurface", &MeleeWeapon::weaponHitSurface);
}

}  // namespace Kestrune
