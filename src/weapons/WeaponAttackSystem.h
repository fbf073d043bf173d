#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/RayBullet.h"
#include "weapons/SpreadSystem.h"

namespace Kestrune {

class WeaponAnimationSystem;
class WeaponReloadSystem;

// How a weapon produces a shot.
enum class AttackType { RayCast = 0, Physics = 1, Throw = 2 };

// Makes the held weapon fire. Each frame, while the Fire action is held or the game's fire
// flag is set, a weapon that is not cooling down and not reloading fires one shot: the muzzle
// turns by the spread of the animation state, the shot is cast (rays through `rayBullet`, a
// projectile template, or a throw `attackRange` seconds later), one bullet leaves the magazine
// whatever the pellets, the sound, flash and shell play and the camera kicks. Then the
// cool-down of `delay` seconds runs, counted from the frame of the shot. A pull on an empty
// magazine clicks and starts a 1 s refill instead.
//
// Rays hurt only objects tagged "RedTeamAI" (through their IHealth) and set off barrels; other
// rigid bodies are only pushed. A hurt soldier shows the hit marker (child 0 of "Impact") for
// 0.3 s, a killed one the kill marker (child 1) for 1 s.
//
// With the game's auto-fire on, a ray through the screen's centre from the "WeaponCamera"
// raises the game's fire flag while it rests on a red soldier or a barrel, and lowers it when
// it rests on anything else or nothing.
//
// Cost a frame: O(1) when not firing, plus one unlimited ray with auto-fire on; a shot costs
// the ray bullet's pellets (RayBullet::Fire) or one spawn per projectile.
class WeaponAttackSystem : public platform::Behaviour {
public:
    static constexpr uint32_t kRayLayers = ~(1u << 2);  // all but "Ignore Raycast"
    static constexpr float kEmptyReloadTime = 1.0f;     // seconds of the refill after a click

    AttackType attackType = AttackType::RayCast;
    platform::Ref<platform::Transform> attackPoint;  // the muzzle
    std::string bullet;                              // projectile template (Physics, Throw)
    platform::AssetRef<RayBullet> rayBullet;         // RayCast
    float delay = 0.1f;       // cool-down between shots, seconds; counts down at run time
    float attackImpulse = 0;  // Physics, Throw: launch impulse, newton-seconds
    float attackRange = 0;    // Throw: seconds before the projectile leaves the hand
    std::string attackSound;  // clip per shot; empty = none
    std::string emptySound;   // clip on a pull on an empty magazine; empty = none
    platform::Ref<platform::ParticleSystem> muzzleFlash;        // optional
    platform::Ref<platform::ParticleSystem> cartridgeEjection;  // optional; its particles
                                                                // are the pooled shells
    SpreadSystem spreadSystem;
    bool isAttack = false;  // cooling down
    float s_Delay = 0;      // the configured delay, kept at start

    AttackType W_AttackType() const { return attackType; }
    void SetW_AttackType(AttackType v) { attackType = v; }
    float Delay1() const { return delay; }
    void SetDelay1(float v) { delay = v; }
    SpreadSystem& GetSpreadSystem() { return spreadSystem; }
    WeaponReloadSystem* GetWeaponReloadSystem() const { return m_reload.get(); }
    WeaponAnimationSystem* GetWeaponAnimationSystem() const { return m_animation.get(); }
    // Shots fired since start (each trigger pull that spent a bullet).
    int shotsFired() const { return m_shots; }
    const platform::RaycastHit& Hit() const { return m_hit; }

    virtual void AttackBehaviour();
    virtual void RayCastAttack();
    virtual void PhysicsAttack();
    virtual platform::Routine ThrowAttack(float time);
    virtual void Delay();
    virtual void AttackParticleEffect();
    platform::Routine TurnOff();
    platform::Routine KillderScore();

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<WeaponAttackSystem>& t);

private:
    void AutoFireAim();
    bool TriggerPulled() const;
    void Shoot();
    void Launch(platform::Vector3 direction);
    void ShowMarkers(const RayShotResult& result);
    // Turns the muzzle by a random pellet deviation of up to `variance` degrees.
    void PelletRotation(float variance);
    void ReadProjectileTemplate();

    platform::Ref<WeaponReloadSystem> m_reload;
    platform::Ref<WeaponAnimationSystem> m_animation;
    platform::Ref<platform::AudioSource> m_audio;
    platform::Ref<platform::GameObject> m_popUpScore;
    platform::Ref<platform::GameObject> m_popUpKilledScore;
    platform::Ref<platform::Camera> m_cam;
    platform::RaycastHit m_hit;
    bool m_autoFireHeld = false;  // the fire flag is ours: auto-fire set it
    int m_shots = 0;
    // Projectiles a Physics shot launches and their spread, from the template's PhysicsBullet.
    int m_projectiles = 1;
    float m_projectileVariance = 0;
};

}  // namespace Kestrune
