#include "platform/anim/PoseAccumulator.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBinding.h"

namespace platform {

void PoseAccumulator::Reset(const Pose& rest) {
    m_rest = &rest;
    const size_t n = rest.positions.size();
    const size_t curveCount = rest.curves.size();
    m_sum.positions.assign(n, Vector3::Zero());
    m_sum.rotations.assign(n, Quaternion{0, 0, 0, 0});
    m_sum.scales.assign(n, Vector3::Zero());
    m_boneWeight.assign(n, 0.0f);
    m_sum.curves.assign(curveCount, 0.0f);
    m_curveWeight.assign(curveCount, 0.0f);
    m_total = 0;
}

void PoseAccumulator::Add(const AnimationClip& clip, const ClipBinding& binding, float time,
                          float weight) {
    if (!(weight > 0) || m_rest == nullptr)
        return;
    m_total += weight;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const int bone = binding.trackBones[t];
        if (bone < 0)
            continue;
        const auto b = static_cast<size_t>(bone);
        const BoneTrack& track = clip.tracks[t];
        m_boneWeight[b] += weight;
        m_sum.positions[b] += weight * SampleKeys(track.positions, time, m_rest->positions[b]);
        m_sum.scales[b] += weight * SampleKeys(track.scales, time, m_rest->scales[b]);
        const Quaternion q =
            SampleKeys(track.rotations, time, m_rest->rotations[b], clip.rotationInterpolation);
        Quaternion& sum = m_sum.rotations[b];
        const float sign = Quaternion::Dot(sum, q) < 0 ? -weight : weight;
        sum = Quaternion{sum.x + sign * q.x, sum.y + sign * q.y, sum.z + sign * q.z,
                         sum.w + sign * q.w};
    }
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        const int slot = binding.curveSlots[c];
        if (slot < 0 || static_cast<size_t>(slot) >= m_sum.curves.size())
            continue;
        m_sum.curves[static_cast<size_t>(slot)] +=
            weight * SampleKeys(clip.curves[c].keys, time, 0);
        m_curveWeight[static_cast<size_t>(slot)] += weight;
    }
}

void PoseAccumulator::MixInto(Pose& pose, float layerWeight) const {
    if (!(m_total > 0))
        return;
    layerWeight = Mathf::Clamp01(layerWeight);
    for (size_t b = 0; b < m_boneWeight.size(); ++b) {
        const float w = m_boneWeight[b];
        if (!(w > 0))
            continue;
        const float mix = layerWeight * std::min(1.0f, w / m_total);
        pose.positions[b] = Vector3::LerpUnclamped(pose.positions[b], m_sum.positions[b] / w, mix);
        pose.scales[b] = Vector3::LerpUnclamped(pose.scales[b], m_sum.scales[b] / w, mix);
        pose.rotations[b] =
            Quaternion::LerpUnclamped(pose.rotations[b], m_sum.rotations[b].normalized(), mix);
    }
    for (size_t c = 0; c < m_curveWeight.size(); ++c) {
        const float w = m_curveWeight[c];
        if (!(w > 0))
            continue;
        const float mix = layerWeight * std::min(1.0f, w / m_total);
        pose.curves[c] = Mathf::LerpUnclamped(pose.curves[c], m_sum.curves[c] / w, mix);
    }
}

}  // namespace platform
