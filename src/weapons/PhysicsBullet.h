#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "weapons/WeaponHitParams.h"

namespace platform {
class Collision;
}

namespace Kestrune {

// A projectile with a rigid body and a collider (a launcher's shell, a bolt). At every contact
// that begins it leaves its surface effects, damages the object it touched and then everything
// with health within `radius` of it, and pushes the rigid bodies there; a target touched and
// also within the radius takes `damage` twice. With destroyOnHit it goes at its first contact;
// otherwise it bounces on until `lifetime` ends. Contacts with the shooter who launched it
// (ProjectileLauncher) and with anything under it are passed over, so it cannot go off in its
// own muzzle; the shooter's parents and siblings are hit like anything else (a soldier is
// grouped with the level he stands in).
//
// Cost of a contact: one sphere overlap (also at radius 0), then O(colliders found).
class PhysicsBullet : public platform::Behaviour {
public:
    static constexpr float kUpwardsModifier = 3;  // metres the push centre is lowered by

    int32_t damage = 0;
    float radius = 0;          // blast radius, metres [Limit: >= 0]
    float power = 0;           // blast push at the centre, newtons over one physics step
    float lifetime = 0;        // seconds until the projectile removes itself
    int32_t numberBullet = 1;  // projectiles per shot (read by the weapon)
    float variance = 0;        // their deviation in degrees (read by the weapon)
    bool destroyOnHit = false;
    std::vector<WeaponHitParams> bulletHitEffects;

    int32_t Damage() const { return damage; }
    void SetDamage(int32_t v) { damage = v; }
    float Radius() const { return radius; }
    void SetRadius(float v) { radius = v; }
    float Power() const { return power; }
    void SetPower(float v) { power = v; }
    float Lifetime() const { return lifetime; }
    void SetLifetime(float v) { lifetime = v; }
    int32_t NumberBullet() const { return numberBullet; }
    void SetNumberBullet(int32_t v) { numberBullet = v; }
    float Variance() const { return variance; }
    void SetVariance(float v) { variance = v; }
    bool DestroyOnHit() const { return destroyOnHit; }
    void SetDestroyOnHit(bool v) { destroyOnHit = v; }
    std::vector<WeaponHitParams>& BulletHitEffects() { return bulletHitEffects; }
    platform::AudioSource* AudioSource() const { return audioSource.get(); }

    // Who launched it: contacts with that object and its descendants are passed over. May be
    // null.
    void SetShooter(const platform::GameObject* shooter);
    const platform::GameObject* Shooter() const { return m_shooter.get(); }
    // Whether `object` is the shooter or under it (false without a shooter).
    bool IsShooterPart(const platform::GameObject* object) const;

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::TypeBuilder<PhysicsBullet>& t);

protected:
    virtual void ExplosionForce(float explosionPower, float explosionRadius);
    virtual void OnHitDamage(const platform::Collision& collision, int damageValue);
    virtual platform::Routine LifeTime(float seconds);

private:
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::GameObject> m_shooter;
};

}  // namespace Kestrune
