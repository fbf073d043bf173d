#include "ai/AIAnimatorHandler.h"

#include <algorithm>

#include "ai/AIBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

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
    if (animator && navAgent) {
        navAgent->updatePosition = false;
        // The movement pass runs only for an animator that hands on root motion.
        animator->applyRootMotion = true;
    }
}

void AIAnimatorHandler::Update() {
    const float dt = engine().time().deltaTime;
    const platform::Transform& t = transform();
    const platform::Vector3 w = (navAgent ? navAgent->nextPosition() : t.position()) - t.position();
    const platform::Vector2 d{platform::Vector3::Dot(t.right(), w),
                              platform::Vector3::Dot(t.forward(), w)};
    const float s = std::min(1.0f, dt / kSmoothingSeconds);
    smoothDeltaPosition = platform::Vector2::Lerp(smoothDeltaPosition, d, s);
    if (dt > kShortestFrame)
        velocity = smoothDeltaPosition / dt;
    if (animator && animator->isActiveAndEnabled()) {
        animator->SetFloat("Speed", velocity.y);
        animator->SetFloat("Direction", velocity.x);
    }
}

void AIAnimatorHandler::OnAnimatorMove() {
    if (navAgent)
        transform().SetPosition(navAgent->nextPosition());
}

void AIAnimatorHandler::OnAnimatorIK(int /*layerIndex*/) {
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
