/*
 * Measures how a soldier moved since the last frame and turns that, with its combat state, into
 * animator parameters. Start records baselines; each Update then compares the position, the shot
 * and reload totals and the health with the values last seen, and stores the new ones.
 * OnAnimatorMove puts the body where the agent is, which is the movement the next Update measures.
 */
#include "ai/AIAnimatorHandler.h"

#include <algorithm>

#include "ai/AIBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/IHealth.h"

namespace Kestrune::AI {

namespace {
constexpr float kSmoothingSeconds = 0.15f;
constexpr float kShortestFrame = 1e-5f;
}  // namespace

void AIAnimatorHandler::Start() {
    animator = GetComponent<platform::Animator>();
    navAgent = GetComponent<platform::NavMeshAgent>();
    behaviour = GetComponent<AIBehaviour>();
    inverseKinematics.Init(animator.get());
    smoothDeltaPosition = {};
    velocity = {};
    m_lastPosition = transform().position();
    if (behaviour) {
        // Totals already reached count as seen, so the first Update sets no trigger for them.
        m_shotsSeen = behaviour->attack.ShotsFired();
        m_reloadsSeen = behaviour->attack.Reloads();
        m_healthSeen = behaviour->Health() ? behaviour->Health()->Health() : 0;
    }
    if (animator && navAgent) {
        navAgent->updatePosition = false;
        // The movement pass runs only for an animator that hands on root motion.
        animator->applyRootMotion = true;
    }
}

void AIAnimatorHandler::Update() {
    const float dt = engine().time().deltaTime;
    const platform::Transform& t = transform();
    // The agent's step. The crowd moves after Update and the body follows it in the same
    // frame, so here the agent's next position and the body's are one point: the step it
    // made is the body's way since the last Update.
    const platform::Vector3 w = t.position() - m_lastPosition;
    m_lastPosition = t.position();
    // The world step split along the body's own axes: x is to the right, y is forward.
    const platform::Vector2 d{platform::Vector3::Dot(t.right(), w),
                              platform::Vector3::Dot(t.forward(), w)};
    // A 0.03 s frame moves the smoothed step 0.2 of the way to the new one; from 0.15 s on, the
    // new step is taken whole.
    const float s = std::min(1.0f, dt / kSmoothingSeconds);
    smoothDeltaPosition = platform::Vector2::Lerp(smoothDeltaPosition, d, s);
    // The step is in metres per frame, so dividing gives m/s; a frame of no length keeps the last
    // velocity instead of dividing by zero.
    if (dt > kShortestFrame)
        velocity = smoothDeltaPosition / dt;
    if (animator && animator->isActiveAndEnabled()) {
        animator->SetFloat("Speed", velocity.y);
        animator->SetFloat("Direction", velocity.x);
        Signal(*animator);
    }
}

void AIAnimatorHandler::Signal(platform::Animator& animator) {
    if (!behaviour)
        return;
    isAiming = behaviour->Target() != nullptr;
    animator.SetBool("IsAiming", isAiming);
    animator.SetBool("IsCrouching", isCrouching);
    const int64_t shots = behaviour->attack.ShotsFired();
    // Several shots since the last Update still set the trigger once.
    if (shots > m_shotsSeen)
        animator.SetTrigger("Shoot");
    m_shotsSeen = shots;
    const int64_t reloads = behaviour->attack.Reloads();
    if (reloads > m_reloadsSeen)
        animator.SetTrigger("Reload");
    m_reloadsSeen = reloads;
    if (const IHealth* health = behaviour->Health()) {
        if (health->Health() < m_healthSeen)
            animator.SetTrigger("Hit");
        // Stored after a gain too, so a later loss is measured from the healed value.
        m_healthSeen = health->Health();
    }
}

void AIAnimatorHandler::OnAnimatorMove() {
    if (navAgent)
        transform().SetPosition(navAgent->nextPosition());
}

void AIAnimatorHandler::OnAnimatorIK(int /*layerIndex*/) {
    // The feet need no behaviour, so they come before the check for one.
    inverseKinematics.FootIK();
    if (!behaviour)
        return;
    if (platform::GameObject* target = behaviour->Target())
        inverseKinematics.lookTarget = &target->transform();
    if (inverseKinematics.lookTarget)
        inverseKinematics.HeadIK();
}

void AIAnimatorHandler::Reflect(platform::TypeBuilder<AIAnimatorHandler>& t) {
    t.Field("inverseKinematics", &AIAnimatorHandler::inverseKinematics)
        .Field("isAiming", &AIAnimatorHandler::isAiming)
        .Field("isCrouching", &AIAnimatorHandler::isCrouching);
}

}  // namespace Kestrune::AI
