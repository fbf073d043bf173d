/*
 * Evaluates and edits a curve held as a time-sorted key list. Evaluate first folds the time into
 * the keyed span, then finds the surrounding pair by binary search and blends it with a cubic.
 * AddKey searches with the same comparison, so both depend on the order of keys. The factories put
 * their end points in order before building a curve.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

bool KeyBefore(float time, const Keyframe& key) {
    return time < key.time;
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float span = k1.time - k0.time;
    // A zero span would divide by zero, and an infinite tangent would turn the sum into infinity
    // or NaN.
    if (!(span > 0.0f) || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float t = (time - k0.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are per unit time; the basis wants them per unit of t.
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    // At t = 0.5 the four weights are 0.5, 0.125, -0.125 and 0.5.
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * k0.value + (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1 +
           (-2.0f * t3 + 3.0f * t2) * k1.value;
}

// The offset counts from the first key and is negative before it. With span 2 and offset -0.5,
// Loop gives 1.5, PingPong 0.5 and Clamp 0.
float Wrap(WrapMode mode, float offset, float span) {
    switch (mode) {
        case WrapMode::Loop:
            return Mathf::Repeat(offset, span);
        case WrapMode::PingPong:
            return Mathf::PingPong(offset, span);
        case WrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(offset, 0.0f, span);
}

}  // namespace

// Needs at least one key; Evaluate checks that before calling.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys.front().time;
    const float last = keys.back().time;
    const float span = last - first;
    if (!(span > 0.0f)) {
        return first;
    }
    if (time < first) {
        return first + Wrap(preWrapMode, time - first, span);
    }
    if (time > last) {
        return first + Wrap(postWrapMode, time - first, span);
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // NaN compares false with every key, so the search would otherwise run to the end and pick the
    // last value.
    if (std::isnan(time)) {
        return keys.front().value;
    }
    const float t = WrapTime(time);
    // Finds the first key strictly later than t, so a time exactly on a key starts the segment to
    // its right.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, KeyBefore);
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    return Hermite(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value});
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time, KeyBefore);
    // The search lands just past an equal time, so only the preceding key can be a duplicate.
    if (at != keys.begin() && (at - 1)->time == key.time) {
        return -1;
    }
    // Taken before the insert, which may invalidate the iterator.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) {
        keys.erase(keys.begin() + index);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0}});
    }
    if (t1 < t0) {
        std::swap(t0, t1);
        // Values move with their times: (2, 10) to (0, 0) becomes (0, 0) to (2, 10), slope 5.
        std::swap(v0, v1);
    }
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0}});
    }
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return Linear(t0, value, t1, value);
}

}  // namespace platform
