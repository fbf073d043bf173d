#include "player/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "ai/customDamage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/AutoPlayerCover.h"
#include "player/FPController.h"
#include "player/InputManager.h"
#include "player/PlayerHealth.h"
#include "weapons/AmmoPickup.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponAttackSystem.h"
#include "weapons/WeaponReloadSystem.h"

namespace Kestrune {

namespace {

constexpr const char* kEnemyTag = "RedTeamAI";
constexpr const char* kEnemySpawnArea = "EnemyAISpawnArea";
constexpr const char* kRoute = "PlayerRoute";
constexpr float kChestHeight = 1.5f;    // metres above a soldier's feet that it aims at
constexpr float kHeadHeight = 1.75f;    // ... when only the head shows (over a wagon, a wall)
constexpr float kFireCone = 1.0f;       // degrees off the aim point that still fire
constexpr float kGoalReached = 3.0f;    // metres
constexpr float kStuckDistance = 1.2f;  // metres moved in kStuckSeconds while walking
constexpr float kStuckSeconds = 2.0f;
constexpr float kSprintDistance = 20.0f;  // metres to the goal beyond which it runs
constexpr float kKeyInterval = 0.5f;      // seconds between presses of the same kind

float YawOf(platform::Vector3 d) {
    return platform::Mathf::Atan2(d.x, d.z) * platform::Mathf::Rad2Deg;
}

float ElevationOf(platform::Vector3 d) {
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return platform::Mathf::Atan2(d.y, flat) * platform::Mathf::Rad2Deg;
}

platform::Vector3 Flat(platform::Vector3 v) {
    return {v.x, 0, v.z};
}

bool IsAlive(const platform::Transform& soldier) {
    const auto* health = soldier.gameObject().GetComponent<IHealth>();
    return soldier.gameObject().activeInHierarchy() && health != nullptr && health->IsAlive();
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, float skill)
    : m_engine(engine), m_skill(AutoPlayerSkill::FromLevel(skill)) {}

std::shared_ptr<AutoPlayer> AutoPlayer::Attach(platform::Engine& engine, float skill) {
    platform::Input* input = engine.GetSubsystem<platform::Input>();
    if (input == nullptr)
        return nullptr;
    auto player = std::make_shared<AutoPlayer>(engine, skill);
    input->AddFeeder([player](platform::Input& in) { player->Feed(in); });
    return player;
}

void AutoPlayer::Feed(platform::Input& input) {
    const platform::Time& time = m_engine.time();
    // A paused or loading game gets no input: nobody plays a frozen frame.
    if (time.timeScale == 0 || !FindPlayer()) {
        ReleaseAll(input);
        return;
    }
    const float dt = time.unscaledDeltaTime * time.timeScale;
    CountKill();
    const bool alive = !m_health || m_health->IsAlive();
    if (m_wasAlive && !alive)
        ++m_deaths;
    m_wasAlive = alive;
    const int health = m_health ? m_health->Health() : 0;
    if (health < m_lastHealth)
        m_hurtAt = static_cast<float>(m_engine.time().time);
    m_lastHealth = health;
    if (!alive) {
        ReleaseAll(input);
        Respawn(input);
        m_target = {};
        m_path.clear();
        m_healing = false;
        m_trail.Clear();
        return;
    }
    RefreshEnemies();
    // Nothing to hunt yet (the mission's level not awake): no path is asked for, as the first
    // question builds the navigation mesh, and it would be built without the level's place.
    if (m_enemies.empty() && !m_enemySpawn && !m_route) {
        ReleaseAll(input);
        return;
    }
    LookForEnemies();
    m_trail.Record(m_player->position());
    UpdateHealing();
    // A target beyond the gun's range is walked toward like any goal (it is the last place
    // an enemy was seen), looking ahead rather than at it.
    const bool engaging =
        m_target.soldier && IsAlive(*m_target.soldier) &&
        platform::Vector3::Distance(m_player->position(), m_target.soldier->position()) < kAimRange;
    // Something that blows up (a car) this near: turned from it and walking off, so that
    // neither its shots nor the game's auto-fire set it off where its blast reaches.
    if (const platform::Transform* blast = BlastNear(m_player->position(), kBlastClearance)) {
        StepAwayFrom(input, dt, *blast);
        HandleAmmunition(input, true);
        return;
    }
    if (m_healing)
        Heal(input, dt, engaging);
    else if (engaging)
        Engage(input, dt);
    else
        Travel(input, dt);
    HandleAmmunition(input, engaging);
}

void AutoPlayer::CountKill() {
    if (!m_aiming)
        return;
    // A dead soldier may also be gone at once (its object destroyed).
    platform::Transform* soldier = m_aimedAt.get();
    if (soldier != nullptr && IsAlive(*soldier))
        return;
    const float now = static_cast<float>(m_engine.time().time);
    if (now - m_aimedAtTime <= kKillCredit) {
        ++m_kills;
        m_lookRoundUntil = now + m_skill.lookRoundSeconds;
    }
    m_aimedAt = nullptr;
    m_aiming = false;
}

bool AutoPlayer::FindPlayer() {
    if (m_player)
        return true;
    platform::GameObject* player = m_engine.FindWithTag("Player");
    if (player == nullptr)
        return false;
    m_player = &player->transform();
    m_health = player->GetComponent<PlayerHealth>();
    m_inventory = player->GetComponentInChildren<PlayerInventory>(true);
    m_camera = m_player;
    if (auto* controller = player->GetComponent<FPController>()) {
        m_xSensitivity = std::max(0.01f, controller->MouseLook().XSensitivity);
        m_ySensitivity = std::max(0.01f, controller->MouseLook().YSensitivity);
        if (platform::Camera* camera = controller->Camera())
            m_camera = &camera->transform();
    }
    if (m_inventory && m_inventory->fpsCamera)
        m_camera = m_inventory->fpsCamera;
    m_enemies.clear();
    m_target = {};
    m_path.clear();
    m_enemiesAt = -1;
    m_progressFrom = m_player->position();
    m_progressAt = static_cast<float>(m_engine.time().time);
    return true;
}

void AutoPlayer::ReleaseAll(platform::Input& input) {
    input.SetVirtualAxis("Horizontal", 0);
    input.SetVirtualAxis("Vertical", 0);
    SetTrigger(input, false);
    SetSprint(input, false);
}

void AutoPlayer::Respawn(platform::Input& input) {
    const float now = static_cast<float>(m_engine.time().time);
    if (now - m_keyAt < kKeyInterval)
        return;
    m_keyAt = now;
    const int key = InputManager::Instance ? InputManager::Instance->spawnKey : 107;
    Tap(input, key);
}

void AutoPlayer::RefreshEnemies() {
    const float now = static_cast<float>(m_engine.time().time);
    if (m_enemiesAt >= 0 && now - m_enemiesAt < 0.2f)
        return;
    m_enemiesAt = now;
    // The spawn area is active once the mission's level is: looked for until found.
    if (!m_enemySpawn) {
        if (platform::GameObject* area = m_engine.Find(kEnemySpawnArea))
            m_enemySpawn = &area->transform();
    }
    if (!m_route) {
        if (platform::GameObject* route = m_engine.Find(kRoute))
            m_route = &route->transform();
    }
    m_enemies.clear();
    // Markers share the tag (a level's enemy places); only a body with health is a soldier.
    for (platform::GameObject* soldier : m_engine.FindGameObjectsWithTag(kEnemyTag)) {
        if (soldier->GetComponent<IHealth>() != nullptr)
            m_enemies.emplace_back(&soldier->transform());
    }
    m_ammoBoxes.clear();
    for (AmmoPickup* box : m_engine.FindObjectsOfType<AmmoPickup>())
        m_ammoBoxes.emplace_back(&box->transform());
    m_blasts.clear();
    for (customDamage* blast : m_engine.FindObjectsOfType<customDamage>())
        m_blasts.emplace_back(&blast->transform());
}

const platform::Transform* AutoPlayer::BlastNear(platform::Vector3 at, float range) const {
    const platform::Transform* nearest = nullptr;
    float best = range;
    for (const auto& ref : m_blasts) {
        const platform::Transform* blast = ref.get();
        if (blast == nullptr || !IsAlive(*blast))
            continue;
        const float d = platform::Vector3::Distance(Flat(at), Flat(blast->position()));
        if (d < best) {
            best = d;
            nearest = blast;
        }
    }
    return nearest;
}

bool AutoPlayer::InBlastReach(const platform::Transform& soldier) const {
    const platform::Transform* blast = BlastNear(soldier.position(), kBlastClearance);
    return blast != nullptr &&
           platform::Vector3::Distance(Flat(m_player->position()), Flat(blast->position())) <
               kBlastClearance;
}

void AutoPlayer::StepAwayFrom(platform::Input& input, float dt, const platform::Transform& blast) {
    SetTrigger(input, false);
    platform::Vector3 away = Flat(m_player->position() - blast.position());
    if (away.sqrMagnitude() < 0.01f)
        away = -Flat(m_player->forward());
    WalkToward(input, dt, away.normalized(), false, true);
}

void AutoPlayer::LookForEnemies() {
    const float now = static_cast<float>(m_engine.time().time);
    float height = kChestHeight;
    const bool kept = m_target.soldier && IsAlive(*m_target.soldier) &&
                      !InBlastReach(*m_target.soldier) && CanSee(*m_target.soldier, height);
    if (kept)
        m_target.aimHeight = height;
    if (m_target.soldier && !kept) {
        m_lost = m_target;
        m_lostAt = now;
        m_target = {};
    }
    // A few soldiers a frame, in turn, for what is in sight (the threats); without a target the
    // nearest of them becomes it. Shot at, the player looks all round, not only ahead.
    const bool alerted = now - m_hurtAt < kAlertSeconds;
    float best = platform::Mathf::Infinity;
    const platform::Vector3 eye = m_camera->position();
    for (int i = 0; i < kSightChecks && !m_enemies.empty(); ++i) {
        m_nextSightCheck = (m_nextSightCheck + 1) % m_enemies.size();
        platform::Transform* soldier = m_enemies[m_nextSightCheck].get();
        if (soldier == nullptr || !IsAlive(*soldier))
            continue;
        const platform::Vector3 to = soldier->position() - eye;
        const float along =
            std::abs(platform::Mathf::DeltaAngle(YawOf(m_player->forward()), YawOf(to)));
        if ((along > kFieldOfView / 2 && !alerted) || !CanSee(*soldier, height))
            continue;
        m_visibleAt[soldier] = now;
        if (kept || to.magnitude() >= best || InBlastReach(*soldier) || Ignored(soldier))
            continue;
        best = to.magnitude();
        // One lost from sight a moment ago is still in mind: no new reaction time.
        const bool recalled = m_lost.soldier.get() == soldier && now - m_lostAt < kRecallSeconds;
        m_target = {soldier, recalled ? m_lost.seenAt : now, height};
    }
    if (m_target.soldier)
        Sighted(now);
}

void AutoPlayer::Sighted(float now) {
    m_visibleAt[m_target.soldier.get()] = now;
    m_lastSeen = m_target.soldier->position();
    m_lastSeenSoldier = m_target.soldier;
    m_lastSeenAt = now;
    m_aimedAt = m_target.soldier;
    m_aimedAtTime = now;
    m_aiming = true;
}

bool AutoPlayer::CanSee(platform::Transform& soldier, float& height) const {
    for (const float h : {kChestHeight, kHeadHeight}) {
        if (Clear(soldier, h)) {
            height = h;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::Clear(platform::Transform& soldier, float height) const {
    const platform::Vector3 eye = m_camera->position();
    const platform::Vector3 aim = soldier.position() + platform::Vector3{0, height, 0};
    const platform::Vector3 to = aim - eye;
    const float distance = to.magnitude();
    if (distance > kSightRange || distance < 0.01f)
        return false;
    const platform::Collider* own = m_player->gameObject().GetComponent<platform::Collider>();
    return AutoPlayerLineReaches(m_engine, eye, to / distance, distance + 0.5f, soldier, own);
}

void AutoPlayer::Engage(platform::Input& input, float dt) {
    const float now = static_cast<float>(m_engine.time().time);
    SetSprint(input, false);
    // Until the reaction time has passed, the player goes on as it was: no turn, no shot.
    if (now - m_target.seenAt < m_skill.reactionSeconds) {
        MoveLocal(input, 0, 0);
        return;
    }
    const platform::Vector3 soldier = m_target.soldier->position();
    // Too far to hit well: closes in along a path while aiming, unless a second soldier is in
    // sight (it would walk into the squad); near: a slow side step, changing side now and then.
    const float distance = platform::Vector3::Distance(m_player->position(), soldier);
    // Under fire from one it may not see, it holds too.
    const bool calm = Threats().size() <= 1 && now - m_hurtAt > kAlertSeconds;
    if (distance > m_skill.holdDistance && calm)
        m_closingIn = true;
    else if (distance < m_skill.holdDistance - 4 || !calm)
        m_closingIn = false;
    if (!WatchClosingIn(now, distance)) {
        MoveLocal(input, 0, 0);
        SetTrigger(input, false);
        return;
    }
    // The gun's line blocked though the eye sees: a full step to one side, the other side after
    // a while, and at last a walk at the soldier along the mesh, round what is in the way.
    const float blocked = m_muzzleBlockedAt < 0 || m_blockedTarget.get() != m_target.soldier.get()
                              ? 0
                              : now - m_muzzleBlockedAt;
    if (blocked > kStepOutSeconds * 2)
        m_closingIn = true;
    platform::Vector3 move;
    if (blocked > 0 && !m_closingIn) {
        const float side = blocked > kStepOutSeconds ? -m_blockedSide : m_blockedSide;
        move = m_player->right() * side * m_skill.walkShare;
    } else if (m_closingIn) {
        move = PathDirection(soldier) * 0.7f;
    } else {
        if (now >= m_strafeUntil) {
            m_strafe = m_engine.random().Range(-0.5f, 0.5f);
            m_strafeUntil = now + m_engine.random().Range(0.8f, 2.0f);
        }
        move = m_player->right() * m_strafe;
    }
    MoveAlong(input, move);
    AimAndFire(input, dt, distance);
}

bool AutoPlayer::WatchClosingIn(float now, float distance) {
    if (!m_closingIn) {
        m_closeTarget = nullptr;
        return true;
    }
    const platform::Ref<platform::Transform> soldier = m_target.soldier;
    const auto* health = soldier->gameObject().GetComponent<IHealth>();
    const int hp = health != nullptr ? health->Health() : 0;
    if (m_closeTarget.get() != soldier.get() || distance < m_closeBest - kGiveUpGain ||
        hp < m_closeHealth) {
        m_closeTarget = soldier;
        m_closeBest = distance;
        m_closeSince = now;
        m_closeHealth = hp;
        return true;
    }
    if (now - m_closeSince <= kGiveUpSeconds)
        return true;
    m_ignored.emplace_back(soldier, now + kGiveUpSeconds);
    m_lost = m_target;
    m_lostAt = now;
    m_target = {};
    m_closingIn = false;
    m_closeTarget = nullptr;
    return false;
}

bool AutoPlayer::Ignored(const platform::Transform* soldier) {
    const float now = static_cast<float>(m_engine.time().time);
    std::erase_if(m_ignored, [now](const auto& g) { return !g.first || now >= g.second; });
    return std::any_of(m_ignored.begin(), m_ignored.end(),
                       [soldier](const auto& g) { return g.first.get() == soldier; });
}

void AutoPlayer::AimAndFire(platform::Input& input, float dt, float distance) {
    const float now = static_cast<float>(m_engine.time().time);
    const platform::Vector3 aim =
        m_target.soldier->position() + platform::Vector3{0, m_target.aimHeight, 0};
    float yawError = 0, pitchError = 0;
    Turn(input, aim, dt, yawError, pitchError);
    const bool onTarget =
        std::abs(yawError) < kFireCone && std::abs(pitchError) < kFireCone && distance < kFireRange;
    // The eye may see past a corner that the gun, lower and to the side, does not: its rounds
    // would only hit the corner. The trigger stays up and Engage steps out for a clear line.
    if (onTarget && !MuzzleClear(aim)) {
        if (m_muzzleBlockedAt < 0 || m_blockedTarget.get() != m_target.soldier.get()) {
            m_muzzleBlockedAt = now;
            m_blockedTarget = m_target.soldier;
            m_blockedSide = m_engine.random().value() < 0.5f ? -1.0f : 1.0f;
        }
        SetTrigger(input, false);
        return;
    }
    if (onTarget)
        m_muzzleBlockedAt = -1;
    if (now < m_triggerUntil)
        return;
    if (m_trigger) {
        SetTrigger(input, false);
        m_triggerUntil = now + m_skill.pauseSeconds * m_engine.random().Range(0.7f, 1.3f);
    } else if (onTarget) {
        SetTrigger(input, true);
        m_triggerUntil = now + m_skill.burstSeconds * m_engine.random().Range(0.7f, 1.3f);
        m_aimYaw = m_engine.random().Range(-m_skill.aimErrorDegrees, m_skill.aimErrorDegrees);
        m_aimPitch = m_engine.random().Range(-m_skill.aimErrorDegrees, m_skill.aimErrorDegrees) / 2;
    }
}

bool AutoPlayer::MuzzleClear(platform::Vector3 aim) const {
    const platform::Transform* weapon = m_inventory ? m_inventory->GetActiveWeapon() : nullptr;
    const auto* attack =
        weapon != nullptr ? weapon->gameObject().GetComponent<WeaponAttackSystem>() : nullptr;
    const platform::Vector3 muzzle = attack != nullptr && attack->attackPoint
                                         ? attack->attackPoint->position()
                                         : m_camera->position();
    const platform::Vector3 to = aim - muzzle;
    const float distance = to.magnitude();
    if (distance < 0.01f || !m_target.soldier)
        return true;
    const platform::Collider* own = m_player->gameObject().GetComponent<platform::Collider>();
    return AutoPlayerLineReaches(m_engine, muzzle, to / distance, distance + 0.5f,
                                 *m_target.soldier, own);
}

std::vector<const platform::Transform*> AutoPlayer::Threats() const {
    const float now = static_cast<float>(m_engine.time().time);
    std::vector<const platform::Transform*> threats;
    for (const auto& ref : m_enemies) {
        const platform::Transform* soldier = ref.get();
        if (soldier == nullptr || !IsAlive(*soldier))
            continue;
        const auto seen = m_visibleAt.find(soldier);
        if (seen != m_visibleAt.end() && now - seen->second < kThreatSeconds)
            threats.push_back(soldier);
    }
    return threats;
}

void AutoPlayer::UpdateHealing() {
    if (!m_health || m_health->MaxHealth() <= 0)
        return;
    const float share =
        static_cast<float>(m_health->Health()) / static_cast<float>(m_health->MaxHealth());
    if (!m_healing && share < m_skill.healBelow) {
        m_healing = true;
        m_hasCover = false;
    } else if (m_healing && share >= m_skill.healedAt) {
        m_healing = false;
    }
}

void AutoPlayer::Heal(platform::Input& input, float dt, bool engaging) {
    const float now = static_cast<float>(m_engine.time().time);
    SetSprint(input, false);
    const platform::Collider* own = m_player->gameObject().GetComponent<platform::Collider>();
    const std::vector<const platform::Transform*> threats = Threats();
    // A new cover when there is none yet, or when a soldier sees the chosen one.
    bool seen = false;
    for (const platform::Transform* t : threats)
        seen = seen || (m_hasCover && AutoPlayerCover::Seen(m_engine, m_cover, *t, own));
    if ((!m_hasCover || seen) && now - m_coverAt > kCoverSeconds) {
        m_hasCover = AutoPlayerCover::Find(m_engine, m_player->position(), threats,
                                           m_trail.points(), own, m_cover);
        m_coverAt = now;
    }
    const bool there = !m_hasCover || platform::Vector3::Distance(Flat(m_player->position()),
                                                                  Flat(m_cover)) < kCornerReached;
    platform::Vector3 direction = there ? platform::Vector3{} : PathDirection(m_cover);
    // No path from here (off the mesh a moment, or at its last corner short of the point):
    // straight for it.
    if (!there && direction.sqrMagnitude() == 0)
        direction = Flat(m_cover - m_player->position()).normalized();
    // Held up on the way (something the mesh does not show): back the way it came, then a
    // new cover from there.
    if (!there && m_stuckCount >= 2 && m_backtrackLeft == 0) {
        m_backtrackLeft = kBacktrackPoints;
        m_hasCover = false;
    }
    // Hit in its cover by a soldier it cannot see: that cover is no good; back the way it came.
    if (there && m_hasCover && now - m_hurtAt < 0.1f && now - m_coverReachedAt > kCoverSeconds &&
        m_backtrackLeft == 0) {
        m_backtrackLeft = 2 * kBacktrackPoints;
        m_hasCover = false;
    }
    if (!there)
        m_coverReachedAt = now;
    if (m_backtrackLeft > 0) {
        SetTrigger(input, false);
        if (Backtrack(input, dt))
            return;
    }
    // Runs for the cover, as anyone does under fire; there, it shoots at what comes in sight.
    if (direction.sqrMagnitude() > 0) {
        SetTrigger(input, false);
        WalkToward(input, dt, direction, true, true);
        return;
    }
    MoveLocal(input, 0, 0);
    SetSprint(input, false);
    if (engaging && now - m_target.seenAt >= m_skill.reactionSeconds) {
        AimAndFire(input, dt,
                   platform::Vector3::Distance(m_player->position(), m_target.soldier->position()));
    } else {
        SetTrigger(input, false);
    }
}

void AutoPlayer::MoveAlong(platform::Input& input, platform::Vector3 direction) {
    // A world direction in the body's own axes: what the stick would show.
    MoveLocal(input, platform::Vector3::Dot(direction, m_player->right()),
              platform::Vector3::Dot(direction, m_player->forward()));
}

void AutoPlayer::MoveLocal(platform::Input& input, float horizontal, float vertical) {
    const float now = static_cast<float>(m_engine.time().time);
    const platform::Vector3 at = m_player->position();
    const bool walking = horizontal * horizontal + vertical * vertical > 0.001f;
    // Pushing against something it cannot see on the mesh: a step back and aside for a
    // while, then a fresh path.
    if (!walking || now - m_progressAt > kStuckSeconds) {
        const bool stuck =
            walking && platform::Vector3::Distance(Flat(at), Flat(m_progressFrom)) < kStuckDistance;
        if (stuck && now >= m_unstickUntil) {
            // Again and again stuck: the same side, longer each time, to get round a long
            // obstacle.
            if (m_stuckCount == 0)
                m_unstickSide = m_engine.random().value() < 0.5f ? -1.0f : 1.0f;
            ++m_stuckCount;
            m_unstickUntil = now + std::min(4.0f, 1.0f * static_cast<float>(m_stuckCount));
            m_pathAt = -1e9f;
        } else if (!stuck && now >= m_unstickUntil) {
            m_stuckCount = 0;
        }
        m_progressFrom = at;
        m_progressAt = now;
    }
    if (now < m_unstickUntil) {
        horizontal = m_unstickSide;
        vertical = -0.3f;
    }
    input.SetVirtualAxis("Horizontal", horizontal);
    input.SetVirtualAxis("Vertical", vertical);
}

platform::Vector3 AutoPlayer::PathDirection(platform::Vector3 goal) {
    const float now = static_cast<float>(m_engine.time().time);
    const platform::Vector3 at = m_player->position();
    if (now - m_pathAt > kRepathSeconds ||
        platform::Vector3::Distance(goal, m_pathGoal) > kGoalReached) {
        bool partial = false;
        platform::NavMesh::CalculatePath(m_engine, at, goal, m_path, partial);
        m_pathPartial = partial;
        m_corner = m_path.size() > 1 ? 1 : 0;
        m_pathGoal = goal;
        m_pathAt = now;
    }
    while (m_corner < m_path.size() &&
           platform::Vector3::Distance(Flat(at), Flat(m_path[m_corner])) < kCornerReached) {
        ++m_corner;
    }
    if (m_corner >= m_path.size())
        return {};
    return Flat(m_path[m_corner] - at).normalized();
}

void AutoPlayer::Turn(platform::Input& input, platform::Vector3 point, float dt, float& yawError,
                      float& pitchError) {
    const platform::Vector3 to = point - m_camera->position();
    yawError = platform::Mathf::DeltaAngle(YawOf(m_player->forward()), YawOf(to) + m_aimYaw);
    pitchError = ElevationOf(to) + m_aimPitch - ElevationOf(m_camera->forward());
    const float step = m_skill.turnDegreesPerSecond * dt;
    // Half the error a frame, at most the turn rate: fast from afar, eased at the end.
    const float yaw = std::clamp(yawError * 0.5f, -step, step);
    const float pitch = std::clamp(pitchError * 0.5f, -step, step);
    input.AddFrameAxis("Mouse X", yaw / m_xSensitivity);
    input.AddFrameAxis("Mouse Y", pitch / m_ySensitivity);
}

platform::Vector3 AutoPlayer::Goal() {
    const float now = static_cast<float>(m_engine.time().time);
    const platform::Vector3 at = m_player->position();
    platform::Vector3 box;
    if (AmmoBoxGoal(at, box)) {
        m_goalSoldier = nullptr;
        return box;
    }
    // A soldier it is walking to stays its goal while no soldier seen is nearer: a far one
    // glimpsed on the way (through a hall, from a stair's foot) does not turn it round.
    platform::Transform* seen = m_lastSeenSoldier.get();
    platform::Transform* hunted = m_goalSoldier.get();
    if (hunted != nullptr && hunted != seen && IsAlive(*hunted) && !GivenUp(hunted) &&
        platform::Vector3::Distance(at, hunted->position()) <
            platform::Vector3::Distance(at, m_lastSeen)) {
        return hunted->position();
    }
    // The last soldier seen, where it was, unless it is one it cannot get to.
    if (now - m_lastSeenAt < kMemorySeconds && !(seen != nullptr && GivenUp(seen)) &&
        platform::Vector3::Distance(Flat(at), Flat(m_lastSeen)) > kGoalReached) {
        Hunt(seen);
        return m_lastSeen;
    }
    if (const platform::Transform* area = m_enemySpawn.get()) {
        const platform::Vector3 spawn = area->position();
        if (platform::Vector3::Distance(Flat(at), Flat(spawn)) > kGoalReached * 4) {
            m_goalSoldier = nullptr;
            return spawn;
        }
    }
    platform::Vector3 point;
    if (RoutePoint(at, point)) {
        m_goalSoldier = nullptr;
        return point;
    }
    // The nearest soldier not given up; with every one given up, all are tried again.
    for (int pass = 0; pass < 2; ++pass) {
        platform::Transform* nearest = nullptr;
        float best = platform::Mathf::Infinity;
        for (const auto& ref : m_enemies) {
            platform::Transform* soldier = ref.get();
            if (soldier == nullptr || !IsAlive(*soldier) || GivenUp(soldier) ||
                soldier->gameObject().GetComponent<customDamage>() != nullptr)
                continue;
            const float d = platform::Vector3::Distance(at, soldier->position());
            if (d < best) {
                best = d;
                nearest = soldier;
            }
        }
        if (nearest != nullptr) {
            Hunt(nearest);
            return nearest->position();
        }
        m_givenUp.clear();
    }
    m_goalSoldier = nullptr;
    return at;
}

bool AutoPlayer::AmmoBoxGoal(platform::Vector3 at, platform::Vector3& box) {
    const platform::Transform* weapon = m_inventory ? m_inventory->GetActiveWeapon() : nullptr;
    const auto* reload =
        weapon != nullptr ? weapon->gameObject().GetComponent<WeaponReloadSystem>() : nullptr;
    if (reload == nullptr ||
        reload->ClipCount() >= kLowReserveMagazines * std::max(1, reload->MaxBulletCount())) {
        m_ammoGoal = nullptr;  // no fetch under way
        return false;
    }
    const float now = static_cast<float>(m_engine.time().time);
    platform::Transform* nearest = nullptr;
    float best = kAmmoRange;
    for (const auto& ref : m_ammoBoxes) {
        platform::Transform* candidate = ref.get();
        if (candidate == nullptr ||
            std::find(m_ammoSkipped.begin(), m_ammoSkipped.end(), candidate) != m_ammoSkipped.end())
            continue;
        // The straight line is the shortest a path can be: a farther box is never worth it.
        const float d = platform::Vector3::Distance(at, candidate->position());
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    if (nearest == nullptr) {
        m_ammoGoal = nullptr;
        return false;
    }
    // The clock runs from the start of a fetch, or the last real progress toward its box: a
    // switch between two boxes it cannot reach (each nearest in turn) does not wind it back.
    const bool nearer = nearest == m_ammoGoal.get() && best < m_ammoBest - kGiveUpGain;
    if (!m_ammoGoal || nearer)
        m_ammoSince = now;
    if (nearest != m_ammoGoal.get() || nearer) {
        m_ammoGoal = nearest;
        m_ammoBest = best;
    } else if (now - m_ammoSince > kGiveUpSeconds) {
        m_ammoSkipped.push_back(nearest);  // compared only, never followed
        m_ammoGoal = nullptr;
        return false;
    }
    box = nearest->position();
    return true;
}

bool AutoPlayer::RoutePoint(platform::Vector3 at, platform::Vector3& point) {
    const platform::Transform* route = m_route.get();
    if (route == nullptr)
        return false;
    const float now = static_cast<float>(m_engine.time().time);
    const auto& points = route->children();
    // A point reached, or one it gets no nearer to for kGiveUpSeconds, is done with.
    while (m_routeNext < points.size()) {
        const float d =
            platform::Vector3::Distance(Flat(at), Flat(points[m_routeNext]->position()));
        if (m_routeSince == 0 || d < m_routeBest - kGiveUpGain) {
            m_routeBest = std::min(d, m_routeSince == 0 ? d : m_routeBest);
            m_routeSince = now;
        }
        if (d > kGoalReached && now - m_routeSince <= kGiveUpSeconds)
            break;
        ++m_routeNext;
        m_routeSince = 0;
    }
    if (m_routeNext >= points.size())
        return false;
    point = points[m_routeNext]->position();
    return true;
}

void AutoPlayer::Hunt(platform::Transform* soldier) {
    if (m_goalSoldier.get() == soldier)
        return;
    m_goalSoldier = soldier;
    m_goalBest = platform::Mathf::Infinity;  // the first look at its path sets it
    m_goalSince = static_cast<float>(m_engine.time().time);
}

bool AutoPlayer::GivenUp(const platform::Transform* soldier) {
    const float now = static_cast<float>(m_engine.time().time);
    std::erase_if(m_givenUp, [now](const auto& g) { return !g.first || now >= g.second; });
    for (const auto& g : m_givenUp) {
        if (g.first.get() == soldier)
            return true;
    }
    return false;
}

void AutoPlayer::GiveUpGoal() {
    const float now = static_cast<float>(m_engine.time().time);
    if (m_goalSoldier)
        m_givenUp.emplace_back(m_goalSoldier, now + kGiveUpSeconds);
    m_goalSoldier = nullptr;
    m_backtrackLeft = kBacktrackPoints;
    m_pathAt = -1e9f;
}

void AutoPlayer::WatchGoal(platform::Vector3 at) {
    const float now = static_cast<float>(m_engine.time().time);
    const platform::Transform* soldier = m_goalSoldier.get();
    if (soldier == nullptr)
        return;
    const float d = WalkLeft(at, soldier->position());
    if (d < m_goalBest - kGiveUpGain) {
        m_goalBest = d;
        m_goalSince = now;
    } else if (now - m_goalSince > kGiveUpSeconds) {
        GiveUpGoal();
    }
}

// How far there is still to walk to `goal`: along the path when the path leads there (the
// way round to a stair at the far end of a catwalk is progress, though it starts away from the
// soldier on it), then straight on from where the path ends.
float AutoPlayer::WalkLeft(platform::Vector3 at, platform::Vector3 goal) const {
    if (m_corner >= m_path.size() || platform::Vector3::Distance(m_pathGoal, goal) > kGoalReached)
        return platform::Vector3::Distance(at, goal);
    float d = platform::Vector3::Distance(at, m_path[m_corner]);
    for (size_t i = m_corner + 1; i < m_path.size(); ++i)
        d += platform::Vector3::Distance(m_path[i - 1], m_path[i]);
    return d + platform::Vector3::Distance(m_path.back(), goal);
}

void AutoPlayer::LookRound(platform::Input& input, float dt) {
    SetTrigger(input, false);
    SetSprint(input, false);
    MoveLocal(input, 0, 0);
    // A steady turn, a third of the fastest: a person scanning the street.
    const float yaw = m_skill.turnDegreesPerSecond / 3 * dt;
    input.AddFrameAxis("Mouse X", yaw / m_xSensitivity);
}

bool AutoPlayer::Backtrack(platform::Input& input, float dt) {
    platform::Vector3 to;
    if (m_backtrackLeft <= 0 || !m_trail.Back(m_player->position(), kCornerReached, to)) {
        m_backtrackLeft = 0;
        return false;
    }
    // A point is dropped once reached: each new one counts toward the points to walk back.
    if (platform::Vector3::Distance(to, m_backTo) > 0.01f) {
        m_backTo = to;
        if (--m_backtrackLeft <= 0)
            return false;
    }
    WalkToward(input, dt, Flat(to - m_player->position()).normalized(), false);
    return true;
}

void AutoPlayer::Travel(platform::Input& input, float dt) {
    const float now = static_cast<float>(m_engine.time().time);
    SetTrigger(input, false);
    m_aimYaw = m_aimPitch = 0;
    if (now < m_lookRoundUntil) {
        LookRound(input, dt);
        return;
    }
    if (Backtrack(input, dt))
        return;
    const platform::Vector3 at = m_player->position();
    const platform::Vector3 goal = Goal();
    WatchGoal(at);
    platform::Vector3 direction = PathDirection(goal);
    const float left = platform::Vector3::Distance(Flat(at), Flat(goal));
    if (direction.sqrMagnitude() == 0 && m_pathPartial && left > kGoalReached) {
        // The mesh ends short of the soldier: straight at it for a while (a door the mesh
        // leaves shut), then left for the others.
        if (m_goalSoldier && left < kDirectRange && now >= m_directUntil + kGiveUpSeconds)
            m_directUntil = now + kDirectSeconds;
        if (now < m_directUntil)
            direction = Flat(goal - at).normalized();
        else if (m_goalSoldier)
            GiveUpGoal();
    }
    if (direction.sqrMagnitude() == 0) {
        MoveLocal(input, 0, 0);
        SetSprint(input, false);
        return;
    }
    WalkToward(input, dt, direction, left > kSprintDistance);
}

void AutoPlayer::WalkToward(platform::Input& input, float dt, platform::Vector3 direction, bool far,
                            bool hurry) {
    // Looks where it walks, at eye height, and walks once roughly facing that way.
    const platform::Vector3 eye = m_camera->position();
    float yawError = 0, pitchError = 0;
    Turn(input, eye + direction * 10.0f, dt, yawError, pitchError);
    const bool facing = std::abs(yawError) < 45;
    const bool run = far && facing && (m_skill.sprints || hurry);
    // The controller walks at its one walk speed for any push of the stick: a slower pace is
    // halts on the way, never in a hurry.
    const bool halt = !run && !hurry && Halting();
    MoveLocal(input, 0, halt ? 0.0f : (facing ? 1.0f : 0.2f));
    SetSprint(input, run);
}

bool AutoPlayer::Halting() const {
    const float share = std::clamp(m_skill.walkShare, 0.0f, 1.0f);
    const float phase = std::fmod(static_cast<float>(m_engine.time().time), kPaceSeconds);
    return phase >= kPaceSeconds * share;
}

void AutoPlayer::HandleAmmunition(platform::Input& input, bool threatened) {
    const float now = static_cast<float>(m_engine.time().time);
    if (!m_inventory || now - m_keyAt < kKeyInterval)
        return;
    platform::Transform* weapon = m_inventory->GetActiveWeapon();
    const WeaponReloadSystem* reload =
        weapon ? weapon->gameObject().GetComponent<WeaponReloadSystem>() : nullptr;
    if (reload == nullptr || reload->IsReloading() || m_inventory->IsSelect())
        return;
    const int32_t magazine = reload->BulletCount();
    const int32_t size = std::max(1, reload->MaxBulletCount());
    const bool low = magazine < static_cast<int32_t>(std::ceil(size * kLowMagazine));
    if (magazine <= 0 && reload->ClipCount() <= 0) {
        // Out of ammunition: the next slot whose weapon still has some.
        const int key = NextLoadedWeaponKey(*weapon);
        if (key != 0) {
            SetTrigger(input, false);
            Tap(input, key);
            m_keyAt = now;
        }
        return;
    }
    if (reload->ClipCount() > 0 &&
        (magazine <= 0 || (low && !threatened) ||
         (magazine < size && !threatened && now - m_lastSeenAt > kMemorySeconds))) {
        SetTrigger(input, false);
        const int key = InputManager::Instance ? InputManager::Instance->reload : 114;
        Tap(input, key);
        m_keyAt = now;
    }
}

int AutoPlayer::NextLoadedWeaponKey(const platform::Transform& held) const {
    std::vector<int> keys;
    size_t current = 0;
    for (const InventoryGroup& group : m_inventory->inventoryGroups) {
        for (const WeaponCompartment& slot : group.weaponCompartment) {
            if (!slot.weapon || slot.key == 0)
                continue;
            const platform::Transform* object = m_inventory->GetWeapon(slot.weapon->id);
            if (object == &held)
                current = keys.size();
            const auto* reload =
                object ? object->gameObject().GetComponent<WeaponReloadSystem>() : nullptr;
            // Melee and thrown weapons keep no magazine: they are no answer to a rifleman.
            const bool loaded =
                reload != nullptr && reload->BulletCount() + reload->ClipCount() > 0;
            keys.push_back(loaded && object != &held ? slot.key : 0);
        }
    }
    for (size_t i = 1; i <= keys.size(); ++i) {
        const int key = keys[(current + i) % keys.size()];
        if (key != 0)
            return key;
    }
    return 0;
}

void AutoPlayer::SetTrigger(platform::Input& input, bool down) {
    if (m_trigger == down)
        return;
    m_trigger = down;
    const int key = InputManager::Instance ? InputManager::Instance->leftMouse : 323;
    input.QueueKey(key, down);
}

void AutoPlayer::SetSprint(platform::Input& input, bool down) {
    if (m_sprint == down)
        return;
    m_sprint = down;
    const int key = InputManager::Instance ? InputManager::Instance->sprint : 304;
    input.QueueKey(key, down);
}

void AutoPlayer::Tap(platform::Input& input, int key) {
    input.QueueKey(key, true);
    input.QueueKey(key, false);
}

}  // namespace Kestrune
