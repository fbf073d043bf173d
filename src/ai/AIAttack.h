#pragma once

#include <array>
#include <cstdint>

#include "ai/Attack.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/data/RecordFields.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrune::AI {

// A soldier's weapon: one ranged and one melee attack, each metered by its own countdown, which
// runs down only in the frames the attack is asked for. A ray damages whatever health it hits
// (allies and the player too) and pushes a hit rigid body. A shot with a ray bullet asset
// fires through it (RayBullet::Fire), leaving its holes, sparks and impact sounds
// (WeaponHit, pooled) on the surfaces hit. A shot that names a projectile (a rocket) launches
// it from the muzzle toward the aimed point instead, passing over the soldier's own body; the
// round shown loaded (`loadedRound`) goes with it and comes back `reloadTime` later, counted
// as a reload (that time, like the countdown, runs in the frames the shot is asked for). A
// plain record owned by the soldier's behaviour and edited inside it.
//
// Cost: nothing while a countdown runs; an attack casts numberbullet rays (melee one) or
// spawns one projectile.
class AIAttack {
public:
    // Muzzle: every ray starts here; its forward is the direction of the push.
    platform::Ref<platform::Transform> attackPoint;
    Attack shoot;
    Attack melee;
    platform::Ref<platform::ParticleSystem> muzzleFlash;        // may be empty
    platform::Ref<platform::ParticleSystem> cartridgeEjection;  // may be empty
    // The projectile seen in the muzzle while one is loaded; may be empty.
    platform::Ref<platform::GameObject> loadedRound;

    virtual ~AIAttack() = default;

    platform::Transform* AttackPoint() const { return attackPoint.get(); }
    void SetAttackPoint(platform::Transform* value) { attackPoint = value; }
    platform::ParticleSystem* MuzzleFlash() const { return muzzleFlash.get(); }
    platform::ParticleSystem* CartridgeEjection() const { return cartridgeEjection.get(); }
    platform::AudioSource* AudioSource() const { return audioSource.get(); }
    // Shots fired so far (the animator's "Shoot" follows it).
    int64_t ShotsFired() const { return m_shotsFired; }
    // Projectile reloads finished so far (the animator's "Reload" follows it).
    int64_t Reloads() const { return m_reloads; }
    bool IsReloading() const { return m_reloading; }
    void SetAudioSource(platform::AudioSource* value) { audioSource = value; }

    // Keeps the sound emitter and the configured delays (the countdowns re-arm from them).
    virtual void Initialize(platform::AudioSource* source);
    // Fires at the world point `direction` when the shot's countdown has run out.
    virtual void Shoot(platform::Vector3 direction);
    // The melee blow toward the world point `direction`, on its own countdown.
    virtual void Impact(platform::Vector3 direction);
    // The soldier firing: its collider (if any) is left out of the rays, and the log names it.
    void SetOwner(const platform::Component* soldier, const platform::Collider* own) {
        m_soldier = soldier;
        m_own = own;
    }

    static void Describe(platform::RecordFields<AIAttack>& f) {
        f.Field("attackPoint", &AIAttack::attackPoint)
            .Field("shoot", &AIAttack::shoot)
            .Field("melee", &AIAttack::melee)
            .Field("muzzleFlash", &AIAttack::muzzleFlash)
            .Field("cartridgeEjection", &AIAttack::cartridgeEjection)
            .Field("loadedRound", &AIAttack::loadedRound);
    }

protected:
    // Runs `delay` down by the frame time; at or below 0 it re-arms to `reset` and answers
    // true (attack now).
    virtual bool Delay(float& delay, float reset);
    // TakeDamage on the health that owns the hit collider: its object's or the nearest
    // ancestor's (a soldier's ragdoll part counts for the soldier), if there is one.
    virtual void SendDamage(const platform::RaycastHit& hit, int damage);
    virtual void AttackParticleEffect();

    Attack& Shoot1() { return shoot; }
    Attack& Melee() { return melee; }

private:
    // The shot through its ray bullet asset: rays, damage, push and hit effects by surface.
    void FireBullet(const RayBullet& bullet, platform::Vector3 aim);
    // One ray from the muzzle toward `aim`: damage and the push on what it hits.
    void CastRay(const Attack& attack, platform::Vector3 aim);
    // `aim` seen from `from`, turned by a random angle of up to `variance` degrees each way
    // (up and down, left and right); `aim` itself for no variance.
    platform::Vector3 Scatter(platform::Vector3 from, platform::Vector3 aim, float variance) const;
    void PlaySound(const Attack& attack);
    // The projectile of the shot toward `aim`; the round in the muzzle goes with it.
    void LaunchProjectile(platform::Vector3 aim);
    // Puts the next round in once reloadTime has run since the launch (`force`: at once).
    void Reload(bool force);

    platform::Ref<platform::AudioSource> audioSource;
    std::array<float, 2> s_Delay{};
    const platform::Component* m_soldier = nullptr;
    const platform::Collider* m_own = nullptr;
    int64_t m_shotsFired = 0;
    int64_t m_reloads = 0;
    bool m_reloading = false;
};

}  // namespace Kestrune::AI
