#pragma once

#include "platform/core/Transform.h"

namespace platform {

// A bone's world position, rotation and scale, built down the parent chain with quaternions.
// The IK solvers walk a few bones of one chain: composing from the parent's values once is
// several times cheaper than asking each transform for its world matrix. Exact for uniform
// scales (a rig's); a non-uniformly scaled parent with a rotated child is approximated.
struct BoneWorld {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    // The world values of a child of this with the child's local values.
    BoneWorld Child(const Transform& child) const {
        return {position + rotation * Vector3::Scale(scale, child.localPosition()),
                rotation * child.localRotation(), Vector3::Scale(scale, child.localScale())};
    }

    // The world values of `t` (identity for null).
    static BoneWorld Of(const Transform* t) {
        if (t == nullptr)
            return {};
        return Of(t->parent()).Child(*t);
    }
};

// The unit-quaternion inverse (a conjugate).
inline Quaternion Conjugate(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

}  // namespace platform
