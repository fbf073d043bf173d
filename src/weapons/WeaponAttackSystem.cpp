/*
 * Fires the held weapon. Each frame Update first lets AttackBehaviour test the trigger, which
 * leads to a shot or, on an empty magazine, to a click and a refill; both set isAttack, and Delay
 * clears it once the cool-down has run out. The muzzle transform carries the aim: Shoot has the
 * spread system turn it, and the attack then reads its forward direction. Auto-fire works through
 * the game's shared fire flag, which TriggerPulled reads beside the player's input. Start must
 * come first, as it stores the configured delay and finds the components.
 */
#include "weapons/WeaponAttackSystem.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/FPController.h"
#include "player/InputManager.h"
#include "weapons/ProjectileLauncher.h"
#include "weapons/WeaponAnimationSystem.h"
#include "weapons/WeaponReloadSystem.h"

namespace Kestrune {

namespace {

constexpr float kHitMarkerTime = 0.3f;   // seconds
constexpr float kKillMarkerTime = 1.0f;  // seconds

}  // namespace

void WeaponAttackSystem::Start() {
    m_audio = GetComponent<platform::AudioSource>();
    m_reload = GetComponent<WeaponReloadSystem>();
    m_animation = GetComponent<WeaponAnimationSystem>();
    if (attackType == AttackType::Physics)
        ReadProjectileTemplate();
    if (FPController* controller = transform().root().gameObject().GetComponent<FPController>()) {
        if (controller->Camera() != nullptr)
            spreadSystem.Initialize(controller->Camera()->transform(), *controller);
    }
    // `delay` itself is counted down, so Delay needs this copy to refill it. A value given later
    // through SetDelay1 lasts only until that refill.
    s_Delay = delay;
    if (platform::GameObject* impact = engine().Find("Impact", true)) {
        const auto& markers = impact->transform().children();
        // Both markers are needed; with fewer children neither is set, and the marker routines
        // then only wait.
        if (markers.size() >= 2) {
            m_popUpScore = &markers[0]->gameObject();
            m_popUpKilledScore = &markers[1]->gameObject();
        }
    }
    if (platform::GameObject* camera = engine().FindWithTag("WeaponCamera"))
        m_cam = camera->GetComponent<platform::Camera>();
}

// The pellet count and spread of a Physics shot are the projectile's own settings.
void WeaponAttackSystem::ReadProjectileTemplate() {
    try {
        const nlohmann::json& doc = engine().TemplateDocument("templates/" + bullet + ".json");
        for (const nlohmann::json& c : doc.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "PhysicsBullet")
                continue;
            // A missing count reads as 1, and the clamp turns 0 into 1, so a shot launches at
            // least one projectile.
            m_projectiles = std::clamp(c.value("numberBullet", 1), 1, RayBullet::kMaxPellets);
            m_projectileVariance = c.value("variance", 0.0f);
        }
    } catch (const std::exception& e) {
        // Values not yet read when the exception came keep their defaults of one projectile and no
        // variance, and the weapon goes on without them.
        engine().log().Warning(gameObject().name() + ": WeaponAttackSystem bullet \"" + bullet +
                               "\": " + e.what());
    }
}

void WeaponAttackSystem::Update() {
    // Frozen time (the pause menu) fires nothing: a click on the menu is no trigger pull.
    if (engine().time().timeScale == 0)
        return;
    // Runs before AutoFireAim, so a target that raises the flag this frame is fired at on the
    // next.
    AttackBehaviour();
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->AutoFire && game->gameStatus == GAME_STATUS::GAME_PLAY) {
        AutoFireAim();
    } else if (game != nullptr && m_autoFireHeld) {
        // Auto-fire switched off (or the mission over) while it held the trigger: let go, or
        // the gun would keep firing with nobody pressing anything.
        game->Fire = false;
        m_autoFireHeld = false;
    }
}

void WeaponAttackSystem::AutoFireAim() {
    GameManager* game = GameManager::Instance();
    if (!m_cam)
        return;
    const platform::Vector2 size = platform::Screen::SizeOf(engine());
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const platform::Ray ray = m_cam->ScreenPointToRay(
        platform::Vector3(static_cast<float>(width / 2), static_cast<float>(height / 2), 0));
    const platform::Collider* own =
        transform().root().gameObject().GetComponent<platform::Collider>();
    bool onTarget = false;
    if (platform::Physics::Raycast(engine(), ray.origin, ray.direction, m_hit,
                                   platform::Mathf::Infinity, kRayLayers,
                                   platform::QueryTriggerInteraction::UseGlobal, own)) {
        const platform::GameObject& object = m_hit.transform()->gameObject();
        onTarget = object.CompareTag("RedTeamAI") || object.CompareTag("Barrel");
    } else {
        // Clears the hit, so that Hit() does not return an earlier target after a miss.
        m_hit = {};
    }
    // Written both ways each frame, so looking away stops the fire. m_autoFireHeld records that
    // this weapon raised the flag, and Update lowers it on switch-off only in that case.
    game->Fire = onTarget;
    m_autoFireHeld = onTarget;
}

bool WeaponAttackSystem::TriggerPulled() const {
    const InputManager* input = InputManager::Instance.get();
    const GameManager* game = GameManager::Instance();
    const bool firing = (input != nullptr && input->Fire()) || (game != nullptr && game->Fire);
    const bool reloading = m_reload && m_reload->IsReloading();
    return firing && !isAttack && !reloading;
}

void WeaponAttackSystem::AttackBehaviour() {
    if (TriggerPulled()) {
        const bool empty = m_reload && m_reload->BulletsIsEmpty();
        if (!empty) {
            Shoot();
        } else {
            if (!emptySound.empty() && m_audio)
                m_audio->PlayOneShot(emptySound);
            if (m_reload)
                StartCoroutine(m_reload->Reload(kEmptyReloadTime));
            // The click costs a cool-down as well; otherwise a held trigger could click on the
            // next frame if no reload is running by then.
            isAttack = true;
        }
    }
    Delay();
}

void WeaponAttackSystem::Shoot() {
    // Must come before the attack, which reads the muzzle's forward direction.
    if (attackPoint)
        spreadSystem.BulletSpreadProcessing(engine(), *attackPoint, m_animation.get());
    if (!attackSound.empty() && m_audio)
        m_audio->PlayOneShot(attackSound);
    switch (attackType) {
        case AttackType::RayCast:
            RayCastAttack();
            break;
        case AttackType::Physics:
            PhysicsAttack();
            break;
        case AttackType::Throw:
            StartCoroutine(ThrowAttack(attackRange));
            break;
    }
    // The bullet is spent even when the attack returned early for want of a muzzle, ray bullet or
    // template name.
    if (m_reload)
        m_reload->SetBulletCount(m_reload->BulletCount() - 1);
    ++m_shots;
    AttackParticleEffect();
    spreadSystem.CameraSpreadProcessing(engine());
    isAttack = true;
    // The count is taken after the bullet is spent, so a shot from 30 logs 29; a weapon without a
    // magazine logs 0.
    if (engine().events().enabled()) {
        engine().events().Emit({{"ev", "shot"},
                                {"weapon", gameObject().name()},
                                {"bullets", m_reload ? m_reload->BulletCount() : 0}});
    }
}

void WeaponAttackSystem::Delay() {
    if (!isAttack)
        return;
    // With a delay of 0.1 and frames of 0.04 s, the frame of the shot leaves 0.06, then 0.02, then
    // -0.02, which clears isAttack. Delay runs after the trigger test, so the next shot comes a
    // frame later, 0.12 s after the first; the overshoot is not carried over.
    delay -= engine().time().deltaTime;
    if (delay <= 0) {
        isAttack = false;
        delay = s_Delay;
    }
}

void WeaponAttackSystem::PelletRotation(float variance) {
    platform::Random& random = engine().random();
    const float x = random.Range(-variance, variance);
    const float y = random.Range(-variance, variance);
    // Sets the rotation rather than adding to it, so a pellet does not build on the one before or
    // on the spread from Shoot. Pitch and yaw are drawn apart: a variance of 3 gives each a value
    // from -3 to 3.
    attackPoint->SetLocalRotation(platform::Quaternion::Euler(x, y, 0));
}

// The ray bullet casts the pellets and spreads them itself, around the muzzle's unturned
// forward for a multi-pellet shot (its variance replaces the spread); the muzzle is left at
// identity after such a shot, and keeps the spread after a single-pellet one.
void WeaponAttackSystem::RayCastAttack() {
    if (!rayBullet || !attackPoint)
        return;
    const bool pellets = rayBullet->Numberbullet() > 1;
    if (pellets)
        attackPoint->SetLocalRotation(platform::Quaternion::Identity());
    platform::GameObject& shooter = transform().root().gameObject();
    RayShot shot;
    shot.origin = attackPoint->position();
    shot.direction = attackPoint->forward();
    shot.shooter = &shooter;
    shot.audioSource = m_audio.get();
    shot.targetTag = "RedTeamAI";
    RayShotResult result;
    rayBullet->Fire(engine(), shot, &result);
    ShowMarkers(result);
}

// A shot starts each marker at most once, however many pellets hit; a barrel counts as a hit.
void WeaponAttackSystem::ShowMarkers(const RayShotResult& result) {
    if (result.damaged > 0 || result.barrels > 0)
        StartCoroutine(TurnOff());
    if (result.killed > 0)
        StartCoroutine(KillderScore());
}

void WeaponAttackSystem::Launch(platform::Vector3 direction) {
    ProjectileLaunch launch;
    launch.origin = attackPoint->position();
    launch.direction = direction;
    launch.impulse = attackImpulse;
    launch.shooter = &transform().root().gameObject();
    ProjectileLauncher::Launch(engine(), bullet, launch);
}

void WeaponAttackSystem::PhysicsAttack() {
    if (bullet.empty() || !attackPoint)
        return;
    for (int i = 0; i < m_projectiles; ++i) {
        // A single projectile keeps the spread that Shoot gave the muzzle; several replace it with
        // their own.
        if (m_projectiles > 1)
            PelletRotation(m_projectileVariance);
        Launch(attackPoint->forward());
    }
    // Otherwise the muzzle would keep the last pellet's turn.
    if (m_projectiles > 1)
        attackPoint->SetLocalRotation(platform::Quaternion::Identity());
}

// The bullet is spent at the pull; the projectile leaves `time` seconds later from where the
// muzzle is then.
platform::Routine WeaponAttackSystem::ThrowAttack(float time) {
    co_await platform::WaitForSeconds{time};
    // Tested after the wait, so what counts is the muzzle at release, not at the pull.
    if (!bullet.empty() && attackPoint)
        Launch(attackPoint->forward());
}

void WeaponAttackSystem::AttackParticleEffect() {
    if (muzzleFlash)
        muzzleFlash->Play();
    if (cartridgeEjection)
        cartridgeEjection->Play();
}

platform::Routine WeaponAttackSystem::TurnOff() {
    if (m_popUpScore)
        m_popUpScore->SetActive(true);
    co_await platform::WaitForSeconds{kHitMarkerTime};
    if (m_popUpScore)
        m_popUpScore->SetActive(false);
}

platform::Routine WeaponAttackSystem::KillderScore() {
    if (m_popUpKilledScore)
        m_popUpKilledScore->SetActive(true);
    co_await platform::WaitForSeconds{kKillMarkerTime};
    if (m_popUpKilledScore)
        m_popUpKilledScore->SetActive(false);
}

// `delay` is registered but s_Delay and isAttack are not, since Start derives the one and the
// other is run-time state.
void WeaponAttackSystem::Reflect(platform::TypeBuilder<WeaponAttackSystem>& t) {
    t.Field("attackType", &WeaponAttackSystem::attackType)
        .Field("attackPoint", &WeaponAttackSystem::attackPoint)
        .Field("bullet", &WeaponAttackSystem::bullet)
        .Field("rayBullet", &WeaponAttackSystem::rayBullet)
        .Field("delay", &WeaponAttackSystem::delay)
        .Field("attackImpulse", &WeaponAttackSystem::attackImpulse)
        .Field("attackRange", &WeaponAttackSystem::attackRange)
        .Field("attackSound", &WeaponAttackSystem::attackSound)
        .Field("emptySound", &WeaponAttackSystem::emptySound)
        .Field("muzzleFlash", &WeaponAttackSystem::muzzleFlash)
        .Field("cartridgeEjection", &WeaponAttackSystem::cartridgeEjection)
        .Field("spreadSystem", &WeaponAttackSystem::spreadSystem);
}

}  // namespace Kestrune
