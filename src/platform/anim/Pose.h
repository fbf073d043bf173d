#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Skeleton;

// Local position, rotation and scale of every bone of a skeleton (by bone index), and the
// value of every float curve slot of an animator.
struct Pose {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> scales;
    std::vector<float> curves;

    // The skeleton's rest pose, curves at 0.
    void SetRest(const Skeleton& skeleton, int curveCount);
};

}  // namespace platform
