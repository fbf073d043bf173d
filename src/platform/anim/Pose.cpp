/*
 * Fills a pose with a skeleton's rest transforms, one entry per bone index.
 */
#include "platform/anim/Pose.h"

#include "platform/anim/Skeleton.h"

namespace platform {

void Pose::SetRest(const Skeleton& skeleton, int curveCount) {
    const auto n = static_cast<size_t>(skeleton.boneCount());
    positions.resize(n);
    rotations.resize(n);
    scales.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Bone& b = skeleton.bones()[i];
        positions[i] = b.restPosition;
        rotations[i] = b.restRotation;
        scales[i] = b.restScale;
    }
    // Unlike resize, assign also clears the values left from an earlier use.
    curves.assign(static_cast<size_t>(curveCount), 0.0f);
}

}  // namespace platform
