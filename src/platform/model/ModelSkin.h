#pragma once

#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// One joint of a skin, in the engine's frame. The rest pose is local to the parent joint (or,
// for a top joint, to the model's root).
struct ModelJoint {
    std::string name;  // the node's name; the bone object's name once built
    int parent = -1;   // index in ModelSkin::joints, -1 for a top joint
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale = Vector3::One();
    Matrix4x4 inverseBind = Matrix4x4::Identity();  // model space to the joint's bind space
};

// The skeleton a skinned mesh follows; mesh joint indices point into `joints`.
struct ModelSkin {
    std::vector<ModelJoint> joints;
};

}  // namespace platform
