#pragma once

// A curve of keyframes evaluated with cubic Hermite segments, as animators author them.

#include <utility>
#include <vector>

#include "platform/math/Keyframe.h"

namespace platform {

/// What Evaluate does before the first key (pre) or after the last key (post).
enum class WrapMode {
    Clamp,     ///< hold the end key's value
    Loop,      ///< repeat the keyed span
    PingPong,  ///< repeat the keyed span, every other time backwards
};

class AnimationCurve {
public:
    /// The keys, sorted by time. Code that edits them directly must keep that order.
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> sortedKeys) : keys(std::move(sortedKeys)) {}

    /// Value at `time` (in the curve's time unit, usually seconds). Between keys k0 and k1 a
    /// Hermite cubic with k0.outTangent and k1.inTangent (value per unit time); if either of
    /// those tangents is infinite the segment holds k0.value (a step). 0 for an empty curve.
    float Evaluate(float time) const;
    /// Inserts a key at `time`, keeping the order, with zero tangents. Returns its index, or
    /// -1 (and changes nothing) if a key already sits at exactly that time.
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    /// Removes the key at `index`; out-of-range indices are ignored. [Limit: 0..length()-1]
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys.size()); }

    /// Straight line from (t0, v0) to (t1, v1): all tangents are the slope. A single key when
    /// t0 == t1; reversed times are swapped into order.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// S-shaped ease from (t0, v0) to (t1, v1): zero tangents. A single key when t0 == t1;
    /// reversed times are swapped into order.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Flat line at `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    float WrapTime(float time) const;
};

}  // namespace platform
