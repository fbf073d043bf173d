#pragma once

#include <string>
#include <vector>

namespace platform {

struct AnimationClip;
class Skeleton;

// Where a clip's tracks and curves land for one skeleton: the bone index of each track (-1
// when the rig has no such bone) and the curve slot of each curve (-1 when not wanted).
struct ClipBinding {
    std::vector<int> trackBones;
    std::vector<int> curveSlots;
};

// Binds by name. Curve names are looked up in (and added to) `curveNames`, the animator's
// curve slots. O(tracks + curves x slots).
ClipBinding BindClip(const AnimationClip& clip, const Skeleton& skeleton,
                     std::vector<std::string>& curveNames);

}  // namespace platform
