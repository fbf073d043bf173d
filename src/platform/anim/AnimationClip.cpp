/*
 * Samples keyframe lists at a given time. The public functions choose how two values are mixed and
 * pass that to Sample, which handles empty lists and times outside the keys, then uses Bracket to
 * find the two neighbouring keys. The lists must be in ascending time, as the search is binary.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

namespace {

// The index of the first key after `time` (1..size-1) and the fraction between it and the key
// before, for a list of at least two keys whose range contains `time`.
template <class Key>
size_t Bracket(const std::vector<Key>& keys, float time, float& fraction) {
    // For keys at 0, 1 and 3 and a time of 1.5, the first later key is at index 2 and the fraction
    // is (1.5 - 1) / (3 - 1) = 0.25. If two inner keys share a time, sampling exactly there starts
    // from the second.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(after - keys.begin());
    const float span = keys[i].time - keys[i - 1].time;
    fraction = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
    return i;
}

template <class Key, class Value, class Mix>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Mix mix) {
    if (keys.empty())
        return fallback;
    // Written as a negated test so that a NaN time also takes the first value instead of reaching
    // the search.
    if (!(time > keys.front().time))
        return keys.front().value;
    // Together with the test above this leaves only times strictly inside the range: a single key
    // has already been answered, and Bracket always finds a later key.
    if (time >= keys.back().time)
        return keys.back().value;
    float fraction = 0;
    const size_t i = Bracket(keys, time, fraction);
    return mix(keys[i - 1].value, keys[i].value, fraction);
}

}  // namespace

Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time, Vector3 fallback) {
    return Sample(keys, time, fallback, Vector3::LerpUnclamped);
}

Quaternion SampleKeys(const std::vector<QuaternionKey>& keys, float time, Quaternion fallback,
                      RotationInterpolation interpolation) {
    if (interpolation == RotationInterpolation::Slerp)
        return Sample(keys, time, fallback, Quaternion::SlerpUnclamped);
    return Sample(keys, time, fallback, Quaternion::LerpUnclamped);
}

Quaternion SampleKeysForBlend(const std::vector<QuaternionKey>& keys, float time,
                              Quaternion fallback, RotationInterpolation interpolation) {
    // Slerp follows the arc between the keys, so it needs no separate form for blending; only the
    // nlerp branch differs from SampleKeys.
    if (interpolation == RotationInterpolation::Slerp)
        return Sample(keys, time, fallback, Quaternion::SlerpUnclamped);
    return Sample(keys, time, fallback, [](Quaternion a, Quaternion b, float t) {
        const float wa = 1 - t;
        // q and -q are the same rotation, so a negative dot product means the second key is stored
        // with the opposite sign. Flipping its weight takes the short way round: at t = 0.25 the
        // weights are 0.75 and -0.25.
        const float wb = Quaternion::Dot(a, b) < 0 ? -t : t;
        return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                          wa * a.w + wb * b.w};
    });
}

float SampleKeys(const std::vector<FloatKey>& keys, float time, float fallback) {
    return Sample(keys, time, fallback, Mathf::LerpUnclamped);
}

}  // namespace platform
