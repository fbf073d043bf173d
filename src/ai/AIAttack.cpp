/*
 * Meters a soldier's shots and blows and carries them out. Shoot and Impact each pass through
 * Delay; a shot that is due leaves as a projectile, through a bullet asset or as plain rays, and a
 * call that is not due lets Reload check the loaded round. Plain rays and blows end in CastRay,
 * which hands the hit to SendDamage and then pushes the body. The countdowns live in the attacks'
 * own delay fields, so Initialize has to copy the configured values before the first attack.
 */
#include "ai/AIAttack.h"

#include <algorithm>

#include "ai/SoldierEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/IHealth.h"
#include "weapons/ProjectileLauncher.h"

namespace Kestrune::AI {

// Without this the re-arm values stay 0, and once a countdown ran out every later call would
// attack. A second call in mid-countdown would take the time left as the full delay.
void AIAttack::Initialize(platform::AudioSource* source) {
    audioSource = source;
    s_Delay = {shoot.delay, melee.delay};
}

void AIAttack::Shoot(platform::Vector3 direction) {
    if (!Delay(shoot.delay, s_Delay[0]) || !attackPoint) {
        Reload(false);
        return;
    }
    PlaySound(shoot);
    ++m_shotsFired;
    // A projectile takes precedence over a bullet asset, and both over plain rays.
    if (!shoot.projectile.empty()) {
        LaunchProjectile(direction);
        return;
    }
    if (shoot.bullet) {
        FireBullet(*shoot.bullet, direction);
        return;
    }
    platform::Transform& muzzle = *attackPoint;
    const int rays = shoot.rayBullet.numberbullet;
    const float v = shoot.rayBullet.variance;
    platform::Random& random = muzzle.engine().random();
    for (int i = 0; i < rays; ++i) {
        if (rays > 1) {
            // The spread turns only the push: every ray still aims at the same point.
            const float x = random.Range(-v, v);
            const float y = random.Range(-v, v);
            muzzle.SetLocalRotation(platform::Quaternion::Euler(x, y, 0));
            CastRay(shoot, direction);
        } else {
            // A lone ray is the whole shot: its spread is where it goes, so a soldier misses.
            CastRay(shoot, Scatter(muzzle.position(), direction, v));
        }
    }
    // The last ray left the muzzle turned; clearing its local rotation keeps the spread out of the
    // next shot.
    if (rays > 1)
        muzzle.SetLocalRotation(platform::Quaternion::Identity());
    AttackParticleEffect();
    if (m_soldier != nullptr)
        SoldierEvents::Shot(*m_soldier, direction, rays);
}

// Turns the line of fire and keeps its length: with the aim 10 m off and a yaw of 2 degrees, the
// returned point lies about 0.35 m to the side.
platform::Vector3 AIAttack::Scatter(platform::Vector3 from, platform::Vector3 aim,
                                    float variance) const {
    const platform::Vector3 to = aim - from;
    if (!(variance > 0) || to.sqrMagnitude() == 0 || !attackPoint)
        return aim;
    platform::Random& random = attackPoint->engine().random();
    const float x = random.Range(-variance, variance);
    const float y = random.Range(-variance, variance);
    const platform::Quaternion look = platform::Quaternion::LookRotation(to);
    return from + look * platform::Quaternion::Euler(x, y, 0) * platform::Vector3::Forward() *
                      to.magnitude();
}

// One ray without spread, whatever the ray count says; it adds nothing to the shot total.
void AIAttack::Impact(platform::Vector3 direction) {
    if (!Delay(melee.delay, s_Delay[1]) || !attackPoint)
        return;
    PlaySound(melee);
    CastRay(melee, direction);
}

void AIAttack::FireBullet(const RayBullet& bullet, platform::Vector3 aim) {
    platform::Transform& muzzle = *attackPoint;
    RayShot shot;
    shot.origin = muzzle.position();
    // The bullet spreads several pellets itself; a single one is turned here.
    const platform::Vector3 at =
        bullet.Numberbullet() > 1 ? aim : Scatter(shot.origin, aim, bullet.Variance());
    shot.direction = at - shot.origin;
    shot.shooter = m_soldier != nullptr ? &m_soldier->gameObject() : nullptr;
    shot.audioSource = audioSource.get();
    bullet.Fire(muzzle.engine(), shot);
    AttackParticleEffect();
    if (m_soldier != nullptr)
        SoldierEvents::Shot(*m_soldier, aim, std::max<int32_t>(bullet.Numberbullet(), 1));
}

void AIAttack::LaunchProjectile(platform::Vector3 aim) {
    Reload(true);  // a countdown shorter than the reload still fires a loaded round
    platform::Transform& muzzle = *attackPoint;
    ProjectileLaunch launch;
    launch.origin = muzzle.position();
    launch.direction = aim - launch.origin;
    // An aim point right at the muzzle gives no direction, so the shot goes straight ahead.
    if (launch.direction.sqrMagnitude() == 0)
        launch.direction = muzzle.forward();
    launch.shooter = m_soldier != nullptr ? &m_soldier->gameObject() : nullptr;
    platform::GameObject* projectile =
        ProjectileLauncher::Launch(muzzle.engine(), shoot.projectile, launch);
    if (projectile != nullptr) {
        if (auto* body = projectile->GetComponent<platform::Rigidbody>())
            body->SetVelocity(launch.direction.normalized() * shoot.launchSpeed);
    }
    if (loadedRound)
        loadedRound->SetActive(false);
    m_reloading = true;
    AttackParticleEffect();
    if (m_soldier != nullptr)
        SoldierEvents::Shot(*m_soldier, aim, 1);
}

// With a delay of 3 s and a reloadTime of 1 s, the round is back once the countdown has fallen to
// 2 s. The flag makes each launch count as one reload at most.
void AIAttack::Reload(bool force) {
    if (!m_reloading)
        return;
    // The countdown re-armed at the launch: what has run of it is the time since.
    if (!force && s_Delay[0] - shoot.delay < shoot.reloadTime)
        return;
    m_reloading = false;
    ++m_reloads;
    if (loadedRound)
        loadedRound->SetActive(true);
}

// Each call takes off a whole frame, so an attack should ask once a frame at most. Overshoot is
// dropped: 0.05 s left in a 0.1 s frame re-arms to the full reset. Without a muzzle no time
// passes.
bool AIAttack::Delay(float& delay, float reset) {
    const float dt = attackPoint ? attackPoint->engine().time().deltaTime : 0;
    delay -= dt;
    if (delay <= 0) {
        delay = reset;
        return true;
    }
    return false;
}

// Callers must have checked attackPoint. The push follows the muzzle's forward, not the ray, which
// is why Shoot turns the muzzle for each ray of a spread.
void AIAttack::CastRay(const Attack& attack, platform::Vector3 aim) {
    platform::Transform& muzzle = *attackPoint;
    const platform::Vector3 from = muzzle.position();
    const platform::Vector3 dir = (aim - from).normalized();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(muzzle.engine(), from, dir, hit, attack.attackRange,
                                    platform::kAllLayers,
                                    platform::QueryTriggerInteraction::UseGlobal, m_own))
        return;
    SendDamage(hit, attack.rayBullet.damage);
    if (platform::Rigidbody* body = hit.rigidbody())
        body->AddForceAtPosition(muzzle.forward() * attack.attackImpulse, hit.point);
}

void AIAttack::SendDamage(const platform::RaycastHit& hit, int damage) {
    if (hit.collider() == nullptr)
        return;
    // The nearest holder up the tree rather than the topmost object: levels group their
    // soldiers under objects of their own.
    if (IHealth* health = hit.collider()->gameObject().GetComponentInParent<IHealth>())
        health->TakeDamage(damage);
}

void AIAttack::AttackParticleEffect() {
    if (muzzleFlash)
        muzzleFlash->Play();
    if (cartridgeEjection)
        cartridgeEjection->Play();
}

// Without an emitter or a sound name the attack goes on in silence.
void AIAttack::PlaySound(const Attack& attack) {
    if (audioSource && !attack.attackSound.empty())
        audioSource->PlayOneShot(attack.attackSound);
}

}  // namespace Kestrune::AI
