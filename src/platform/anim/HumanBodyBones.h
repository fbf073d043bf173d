#pragma once

#include <string_view>

namespace platform {

// The bones of a humanoid rig that the animator's IK and the game address by role. A rig's
// bones are found by these names (the object names of the bone transforms).
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftEye,
    RightEye,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::Count);

// The object name a rig gives the bone ("LeftFoot").
std::string_view HumanBoneName(HumanBodyBones bone);

// The four limb ends that take IK goals.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

inline constexpr int kIKGoalCount = 4;

}  // namespace platform
