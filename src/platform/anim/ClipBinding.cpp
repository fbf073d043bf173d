/*
 * Resolves a clip's names to indices, so that sampling can address bones and curve slots directly.
 * Both lists run parallel to the clip's own, and PoseAccumulator::Add indexes them that way.
 */
#include "platform/anim/ClipBinding.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Skeleton.h"

namespace platform {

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
        // A new name is appended, so slots handed out earlier keep their index.
        if (slot < 0) {
            slot = static_cast<int>(curveNames.size());
            curveNames.push_back(curve.name);
        }
        binding.curveSlots.push_back(slot);
    }
    return binding;
}

}  // namespace platform
