#pragma once

#include <vector>

#include "platform/anim/Pose.h"

namespace platform {

struct AnimationClip;
struct ClipBinding;

// Sums weighted clip samples for one layer, then mixes the result over the pose below.
// A bone (or curve) that only some samples animate is covered in proportion to their weight:
// the rest of its weight keeps the pose below, so a cross-fade to a clip that leaves the arm
// alone hands the arm back smoothly. Cost O(tracks sampled) per Add, O(bones) per MixInto.
class PoseAccumulator {
public:
    // Starts a layer. A track without positions, rotations or scales samples those parts
    // from `rest` (kept by reference until the next Reset).
    void Reset(const Pose& rest);
    // Adds `clip` sampled at `time` seconds with `weight` [Limit: >= 0].
    void Add(const AnimationClip& clip, const ClipBinding& binding, float time, float weight);
    // Mixes into `pose` with the layer weight [Limit: 0..1] (1 replaces what this layer covers
    // fully). Nothing changes when no sample was added.
    void MixInto(Pose& pose, float layerWeight) const;

private:
    const Pose* m_rest = nullptr;
    Pose m_sum;
    std::vector<float> m_boneWeight;
    std::vector<float> m_curveWeight;
    float m_total = 0;
};

}  // namespace platform
