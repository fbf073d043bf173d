/*
 * Polls a soldier's health and sight once a frame and turns them into orders for the nav agent,
 * the patrol and the attack. Start gathers the component references; AIHandler then settles death
 * first, the reaction to damage second and the target last, passing a target's position to Engage.
 * Death is noticed here by polling, not by the call that dealt the damage, so the sequence in Die
 * starts at the next Update. c_Bool then keeps it from running again while the body waits for its
 * destruction.
 */
#include "ai/AIBehaviour.h"

#include "ai/AIAnimatorHandler.h"
#include "ai/AIFieldOfView.h"
#include "ai/AISpawnManager.h"
#include "ai/AmmoDrop.h"
#include "ai/SoldierEvents.h"
#include "game/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrune::AI {

namespace {
// Share of the remaining turn made per second, applied frame by frame: a frame of 0.02 s closes
// 0.02 x 3 = 6% of the angle still left.
constexpr float kTurnDamping = 3;
constexpr float kReplacementSeconds = 1;  // from a death in a team match to its replacement
}  // namespace

void AIBehaviour::Start() {
    health = GetComponent<IHealth>();
    fieldOfView = GetComponent<AIFieldOfView>();
    animatorHandler = GetComponent<AIAnimatorHandler>();
    navAgent = GetComponent<platform::NavMeshAgent>();
    audioSource = GetComponent<platform::AudioSource>();
    _collider = GetComponent<platform::Collider>();
    RED_SM = engine().Find("FrendlyAISpawnArea");
    BLUE_SM = engine().Find("EnemyAISpawnArea");
    patrolSystem.Initialize(&transform(), navAgent.get());
    attack.Initialize(audioSource.get());
    attack.SetOwner(this, _collider.get());
    // Holds the bones still for physics while the soldier lives; StartRagdoll is the counterpart.
    // Only bodies that exist at this moment are reached, so those of the ragdoll must have been
    // added before.
    SetBoneKinematic(true);
    // The starting value for LookBehindByHit; left at 0, later damage would not show as a drop.
    // Without health the 0 is not used, as AIHandler returns first.
    lastHealth = health ? static_cast<float>(health->Health()) : 0;
    SoldierEvents::Spawn(*this);
}

void AIBehaviour::Update() {
    AIHandler();
}

void AIBehaviour::AIHandler() {
    if (!health)
        return;
    // A dead soldier goes no further than this, so it neither patrols nor shoots during the
    // seconds before its object goes.
    if (!health->IsAlive()) {
        if (!c_Bool)
            Die();
        return;
    }
    // One arm is a reference and the other a temporary, so the result is a copy of the list, kept
    // alive by `visible` until the function ends.
    const auto& visible = fieldOfView ? fieldOfView->VisibleTargets()
                                      : std::vector<platform::Ref<platform::Transform>>{};
    // Element 0 alone counts; a null reference there is handled like an empty list.
    platform::Transform* seen = visible.empty() ? nullptr : visible[0].get();
    target = seen != nullptr ? &seen->gameObject() : nullptr;
    // Comes before the target test, so a soldier hit by something it cannot see reacts too.
    LookBehindByHit();
    if (!target) {
        patrolSystem.PatrolHandler();
        if (navAgent)
            navAgent->SetIsStopped(false);
        return;
    }
    Engage(target->transform().position());
}

void AIBehaviour::Engage(platform::Vector3 targetPosition) {
    const platform::Vector3 own = transform().position();
    const float d = platform::Vector3::Distance(own, targetPosition);
    // The bands are tested from the nearest outward, so each needs only its upper limit, and a
    // limit itself belongs to the nearer band. With the defaults, 7.5 m backs off, 12 m stands and
    // shoots, 20 m follows and 30 m drops the target.
    if (d <= shootDistance * 0.5f) {
        // The sum is doubled as a whole: a point scaled about the world origin.
        if (navAgent) {
            navAgent->SetDestination((own + platform::Vector3{0, 0, -1}) * 2.0f);
            navAgent->SetIsStopped(false);
        }
        attack.Shoot(targetPosition);
    } else if (d <= shootDistance) {
        // The agent is halted in this band, so this call is what keeps the soldier turning toward
        // a moving target.
        LootAt(targetPosition, kTurnDamping);
        if (navAgent)
            navAgent->SetIsStopped(true);
        attack.Shoot(targetPosition);
    } else if (d <= maxFollowDistance) {
        if (navAgent) {
            navAgent->SetIsStopped(false);
            navAgent->SetDestination(targetPosition);
        }
    } else {
        // A stop set in the shooting band would otherwise persist. Clearing the target lasts until
        // the next AIHandler, which reads it afresh from the visible list.
        if (navAgent)
            navAgent->SetIsStopped(false);
        target = nullptr;
    }
}

void AIBehaviour::LookBehindByHit() {
    // Compares health between frames, not single hits: two hits of 15 in one frame take 100 to 70
    // and cause one turning step.
    const float now = static_cast<float>(health->Health());
    if (!(lastHealth > now))
        return;
    LootAt(transform().forward() * -2.0f, kTurnDamping);
    lastHealth = now;
}

void AIBehaviour::LootAt(platform::Vector3 point, float damping) {
    // Height is dropped so that the soldier does not tilt toward a higher or lower point. A point
    // straight above or below leaves no direction to look in, hence the early return.
    const platform::Vector3 d = point - transform().position();
    const platform::Vector3 flat{d.x, 0, d.z};
    if (flat.sqrMagnitude() == 0)
        return;
    const platform::Quaternion want = platform::Quaternion::LookRotation(flat);
    transform().SetRotation(platform::Quaternion::Slerp(transform().rotation(), want,
                                                        engine().time().deltaTime * damping));
}

// The agent and the main collider go first, so that neither moves nor obstructs the bones once
// they are dynamic. The delayed destruction leaves the object usable for the calls after it.
void AIBehaviour::Die() {
    if (navAgent)
        navAgent->SetEnabled(false);
    if (_collider)
        _collider->SetEnabled(false);
    StartRagdoll();
    engine().Destroy(&gameObject(), timeBeforeDestory);
    // Set ahead of the event, so isDeathHandled() already answers true to code that runs during
    // it.
    c_Bool = true;
    SoldierEvents::Death(*this);
    if (auto* drop = GetComponent<AmmoDrop>())
        drop->Drop();
    Score();
}

void AIBehaviour::Score() {
    GameManager* game = GameManager::Instance(engine());
    // Every soldier without this tag counts as red, so its death gives blue the point.
    const bool blue = CompareTag("BlueTeamAI");
    if (game != nullptr) {
        if (blue)
            game->UpdateRedTeamScore();
        else
            game->UpdateBlueTeamScore();
    }
    // A team match replaces the fallen through the spawn manager of its side (RED_SM for
    // blue, BLUE_SM for red); no manager on the area found, nothing is spawned. The wait runs
    // here, so it ends with this soldier's object.
    if (game == nullptr || game->GameMode != GAME_MODE::TDM)
        return;
    platform::GameObject* area = blue ? RED_SM.get() : BLUE_SM.get();
    // The wait must fit into timeBeforeDestory: 1 s against 5 s with the defaults.
    if (auto* manager = area != nullptr ? area->GetComponent<AISpawnManager>() : nullptr)
        StartCoroutine(manager->Spawn(kReplacementSeconds));
}

void AIBehaviour::StartRagdoll() {
    if (animatorHandler) {
        if (platform::Animator* animator = animatorHandler->_Animator()) {
            // The body goes limp at once: the ragdoll takes over from the animation.
            animator->SetBool("IsDead", true);
            animator->SetEnabled(false);
        }
    }
    // Runs after the animator is off, which would otherwise go on posing the bones, and also when
    // there is no animator at all.
    SetBoneKinematic(false);
}

void AIBehaviour::SetBoneKinematic(bool active) {
    for (platform::Rigidbody* body :
         gameObject().GetComponentsInChildren<platform::Rigidbody>(true))
        body->SetIsKinematic(active);
}

void AIBehaviour::Reflect(platform::TypeBuilder<AIBehaviour>& t) {
    t.Field("shootDistance", &AIBehaviour::shootDistance)
        .Field("maxFollowDistance", &AIBehaviour::maxFollowDistance)
        .Field("timeBeforeDestory", &AIBehaviour::timeBeforeDestory)
        .Field("patrolSystem", &AIBehaviour::patrolSystem)
        .Field("attack", &AIBehaviour::attack)
        .Method("StartRagdoll", &AIBehaviour::StartRagdoll);
}

}  // namespace Kestrune::AI
