/*
 * Averages weighted clip samples for one layer and lays the result over a pose. Reset clears the
 * sums, Add accumulates weighted values along with the weight that reached each bone and curve
 * slot, and MixInto divides by that weight and fades the average in. The sums stay unnormalized
 * between calls, so the order is Reset, the Adds, then MixInto. The rest pose given to Reset must
 * stay alive and keep its size during the Adds.
 */
#include "platform/anim/PoseAccumulator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBinding.h"

namespace platform {

namespace {

// Unit length by one reciprocal square root; identity for a zero sum.
Quaternion Unit(Quaternion q) {
    const float n2 = Quaternion::Dot(q, q);
    // Written as a negation so that a NaN length gives identity too.
    if (!(n2 > 1e-20f))
        return Quaternion::Identity();
    const float inv = 1 / std::sqrt(n2);
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

// Nlerp that skips the blend when `t` is 1 (a layer replacing what it covers).
Quaternion Mix(Quaternion a, Quaternion b, float t) {
    if (t >= 1)
        return b;
    const float wa = 1 - t;
    // q and -q are the same rotation; flipping b when the dot product is negative blends along the
    // shorter arc.
    const float wb = Quaternion::Dot(a, b) < 0 ? -t : t;
    return Unit(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace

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
    // Counts the clip's weight even if it animates few bones, because MixInto compares each bone's
    // weight with this total.
    m_total += weight;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const int bone = binding.trackBones[t];
        if (bone < 0)
            continue;
        const auto b = static_cast<size_t>(bone);
        const BoneTrack& track = clip.tracks[t];
        m_boneWeight[b] += weight;
        // Most tracks key rotations only: the other parts add the rest pose without a search.
        const Vector3 p = track.positions.empty()
                              ? m_rest->positions[b]
                              : SampleKeys(track.positions, time, m_rest->positions[b]);
        const Vector3 sc = track.scales.empty() ? m_rest->scales[b]
                                                : SampleKeys(track.scales, time, m_rest->scales[b]);
        m_sum.positions[b] += weight * p;
        m_sum.scales[b] += weight * sc;
        const Quaternion q = SampleKeysForBlend(track.rotations, time, m_rest->rotations[b],
                                                clip.rotationInterpolation);
        Quaternion& sum = m_sum.rotations[b];
        // Opposite signs of one rotation would cancel out, so each sample is flipped to the side
        // of the sum so far. The first one meets a zero sum, giving a dot product of 0, and is
        // added unchanged.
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
        // The share of the layer that covers this bone: if clips weigh 0.75 and 0.25 and only the
        // first animates it, a full layer mixes by 0.75 and keeps a quarter of the pose below. The
        // cap matters when two tracks of a clip bind to the same bone, which counts its weight
        // twice.
        const float mix = layerWeight * std::min(1.0f, w / m_total);
        const float inv = 1 / w;
        pose.positions[b] =
            Vector3::LerpUnclamped(pose.positions[b], m_sum.positions[b] * inv, mix);
        pose.scales[b] = Vector3::LerpUnclamped(pose.scales[b], m_sum.scales[b] * inv, mix);
        pose.rotations[b] = Mix(pose.rotations[b], Unit(m_sum.rotations[b]), mix);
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
