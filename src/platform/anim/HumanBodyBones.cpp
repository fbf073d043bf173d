/*
 * Maps a bone role to the object name that Skeleton::Build looks up.
 */
#include "platform/anim/HumanBodyBones.h"

#include <array>

namespace platform {

std::string_view HumanBoneName(HumanBodyBones bone) {
    // Indexed by enum value, so the order must match HumanBodyBones.
    static constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
        "Hips",          "Spine",         "Chest",         "Neck",         "Head",
        "LeftEye",       "RightEye",      "LeftUpperLeg",  "LeftLowerLeg", "LeftFoot",
        "RightUpperLeg", "RightLowerLeg", "RightFoot",     "LeftUpperArm", "LeftLowerArm",
        "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand"};
    const auto i = static_cast<size_t>(bone);
    // A negative value casts to a huge size_t and so also gives the empty name.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace platform
