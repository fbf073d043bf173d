#pragma once

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/InverseKinematics.h"

namespace Kestrune::AI {

class AIBehaviour;

// Drives a soldier's animator from its navigation agent: the agent's step in the soldier's own
// frame, smoothed over 0.15 s, gives "Speed" (forward) and "Direction" (right) in m/s. The
// agent, not the animation, decides where the body stands: in the animator's movement pass
// the object is put at the agent's position. In the IK pass the feet follow the ground and the
// head turns toward the current target (or the last one, once it is lost).
//
// The soldier's state goes to the animator too: "IsAiming" while it has a target,
// "IsCrouching", the "Shoot" trigger for every shot and "Hit" for every loss of health.
//
// A soldier without an animator has no movement pass: its agent moves the object itself.
class AIAnimatorHandler : public platform::Behaviour {
public:
    Kestrune::InverseKinematics inverseKinematics;
    bool isAiming = false;
    bool isCrouching = false;

    bool IsAiming() const { return isAiming; }
    void SetIsAiming(bool value) { isAiming = value; }
    bool IsCrouching() const { return isCrouching; }
    void SetIsCrouching(bool value) { isCrouching = value; }
    float Speed() const { return velocity.y; }
    float Direction() const { return velocity.x; }
    platform::Animator* _Animator() const { return animator.get(); }
    AIBehaviour* Behaviour() const { return behaviour.get(); }

    void Start() override;
    void Update() override;
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;

    static void Reflect(platform::TypeBuilder<AIAnimatorHandler>& t);

private:
    platform::Vector2 smoothDeltaPosition;
    platform::Vector2 velocity;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::NavMeshAgent> navAgent;
    platform::Ref<AIBehaviour> behaviour;
    platform::Vector3 m_lastPosition;  // the body's, at the last Update
    // Pass the behaviour's state to the animator's aim, crouch, shoot and hit parameters.
    void Signal(platform::Animator& animator);
    int64_t m_shotsSeen = 0;
    int64_t m_reloadsSeen = 0;
    int m_healthSeen = 0;
};

}  // namespace Kestrune::AI
