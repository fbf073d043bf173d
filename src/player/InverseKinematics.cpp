#include "player/InverseKinematics.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Kestrune {

namespace {
// The probe reaches this far below the pivot, metres: a foot steps down at most this much
// less the pivot's height.
constexpr float kProbeLength = 1.2f;
}  // namespace

void InverseKinematics::Init(platform::Animator* a) {
    animator = a;
    if (a == nullptr)
        return;
    leftFoot = a->GetBoneTransform(platform::HumanBodyBones::LeftFoot);
    rightFoot = a->GetBoneTransform(platform::HumanBodyBones::RightFoot);
    ignoreLayer = a->engine().layers().GetMask({"Player", "Ragdoll"});
}

void InverseKinematics::FootIK() {
    if (!active || !footIKActive || !animator)
        return;
    platform::Animator& a = *animator;
    leftFootWeight = a.GetFloat("IK Left Foot");
    rightFootWeight = a.GetFloat("IK Right Foot");
    using platform::AvatarIKGoal;
    a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, leftFootWeight);
    a.SetIKRotationWeight(AvatarIKGoal::LeftFoot, leftFootWeight);
    a.SetIKPositionWeight(AvatarIKGoal::RightFoot, rightFootWeight);
    a.SetIKRotationWeight(AvatarIKGoal::RightFoot, rightFootWeight);
    PlaceFoot(static_cast<int>(AvatarIKGoal::LeftFoot), leftFootPivot.get());
    PlaceFoot(static_cast<int>(AvatarIKGoal::RightFoot), rightFootPivot.get());
}

void InverseKinematics::PlaceFoot(int goalIndex, const platform::Transform* pivot) {
    if (pivot == nullptr)
        return;
    platform::Animator& a = *animator;
    const auto goal = static_cast<platform::AvatarIKGoal>(goalIndex);
    const platform::Collider* own = a.GetComponent<platform::Collider>();
    // Straight down from the pivot's height above where the animation put the foot, so a
    // planted foot keeps its place along the ground.
    platform::Vector3 from = a.GetIKPosition(goal);
    from.y = pivot->position().y;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(a.engine(), from, platform::Vector3::Down(), hit, kProbeLength,
                                    ~ignoreLayer, platform::QueryTriggerInteraction::Ignore, own))
        return;
    a.SetIKPosition(goal, hit.point + platform::Vector3::Up() * offsetY);
    // The animated foot turned so that its up follows the ground's normal.
    const platform::Quaternion tilt =
        platform::Quaternion::FromToRotation(platform::Vector3::Up(), hit.normal);
    a.SetIKRotation(goal, tilt * a.GetIKRotation(goal));
}

void InverseKinematics::HeadIK() {
    if (!active || !headIKActive || !animator)
        return;
    animator->SetLookAtWeight(upperBodyIKWeight, bodyIKWeight, headIKWeight, eyesIKWeight,
                              clampWeight);
    if (lookTarget)
        animator->SetLookAtPosition(lookTarget->position());
}

}  // namespace Kestrune
