#include "platform/anim/Pose.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBinding.h"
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
    curves.assign(static_cast<size_t>(curveCount), 0.0f);
}

ClipBinding BindClip(const AnimationClip& clip, const Skeleton& skeleton,
                     std::vector<std::string>& curveNames) {
    ClipBinding binding;
    binding.trackBones.reserve(clip.tracks.size());
    for (const BoneTrack& track : clip.tracks)
        binding.trackBones.push_back(skeleton.Find(track.bone));
    for (const FloatCurve& curve : clip.curves) {
        int slot = -1;
        for (size_t i = 0; i < curveNames.size() && slot < 0; ++i) {
            if (curveNames[i] == curve.name)
                slot = static_cast<int>(i);
        }
        if (slot < 0) {
            slot = static_cast<int>(curveNames.size());
            curveNames.push_back(curve.name);
        }
        binding.curveSlots.push_back(slot);
    }
    return binding;
}

}  // namespace platform
