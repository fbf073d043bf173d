#pragma once

#include "ai/AIAttack.h"
#include "ai/PatrolSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/IHealth.h"

namespace Kestrune::AI {

class AIAnimatorHandler;
class AIFieldOfView;

// A soldier's decision loop. Each frame a living soldier takes the first target its field of
// view reports and, by the distance D to it, patrols (no target), follows
// (shootDistance < D <= maxFollowDistance), stands and shoots (shootDistance / 2 < D <=
// shootDistance) or backs off while shooting (D <= shootDistance / 2); beyond
// maxFollowDistance it drops the target. In the first frame after its health is gone it runs
// the death sequence once: agent and collider off, ragdoll, destruction after
// timeBeforeDestory, a point for the other side.
class AIBehaviour : public platform::Behaviour {
public:
    // Metres. [Limit: >= 0]
    float shootDistance = 15;
    float maxFollowDistance = 25;
    // Seconds from death until the object goes. [Limit: >= 0]
    float timeBeforeDestory = 5;
    Kestrune::PatrolSystem patrolSystem;
    AIAttack attack;

    float ShootDistance() const { return shootDistance; }
    void SetShootDistance(float value) { shootDistance = value; }
    float MaxFollowDistance() const { return maxFollowDistance; }
    void SetMaxFollowDistance(float value) { maxFollowDistance = value; }
    float TimeBeforeDestory() const { return timeBeforeDestory; }
    void SetTimeBeforeDestory(float value) { timeBeforeDestory = value; }
    Kestrune::PatrolSystem& _PatrolSystem() { return patrolSystem; }
    AIAttack& Attack() { return attack; }
    platform::GameObject* Target() const { return target.get(); }
    IHealth* Health() const { return health.get(); }
    AIFieldOfView* FieldOfView() const { return fieldOfView.get(); }
    AIAnimatorHandler* AnimatorHandler() const { return animatorHandler.get(); }
    platform::NavMeshAgent* NavAgent() const { return navAgent.get(); }
    platform::AudioSource* AudioSource() const { return audioSource.get(); }
    platform::Collider* Collider() const { return _collider.get(); }

    void Start() override;
    void Update() override;
    // The decision step, once a frame.
    virtual void AIHandler();
    // Damage taken since the last call turns the soldier one step toward -2 x its forward
    // (taken as a world point).
    virtual void LookBehindByHit();
    // Animator off, then every rigid body of the soldier dynamic.
    void StartRagdoll();
    // Sets the kinematic flag of every rigid body in the soldier's hierarchy, its own included.
    void SetBoneKinematic(bool active);
    // One turning step about the vertical toward the world point `target`: a spherical
    // interpolation by frame time x damping of the way.
    void LootAt(platform::Vector3 target, float damping);

    // Whether the death sequence has run.
    bool isDeathHandled() const { return c_Bool; }

    static void Reflect(platform::TypeBuilder<AIBehaviour>& t);

private:
    void Engage(platform::Vector3 targetPosition);
    void Die();
    void Score();

    platform::Ref<platform::GameObject> target;
    platform::Ref<IHealth> health;
    platform::Ref<AIFieldOfView> fieldOfView;
    platform::Ref<AIAnimatorHandler> animatorHandler;
    platform::Ref<platform::NavMeshAgent> navAgent;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::Collider> _collider;
    // The spawn areas of the two sides, found by name at start-up; empty when missing.
    platform::Ref<platform::GameObject> RED_SM;
    platform::Ref<platform::GameObject> BLUE_SM;
    float lastHealth = 0;
    bool c_Bool = false;
};

}  // namespace Kestrune::AI
