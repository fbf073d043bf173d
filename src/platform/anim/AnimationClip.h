#pragma once

#include <string>
#include <vector>

#include "platform/core/MethodArg.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Vector3Key {
    float time = 0;  // seconds from the clip's start
    Vector3 value;
};

struct QuaternionKey {
    float time = 0;  // seconds from the clip's start
    Quaternion value;
};

struct FloatKey {
    float time = 0;  // seconds from the clip's start
    float value = 0;
};

// The keyframes of one bone, in its parent's space. Any of the three lists may be empty (the
// bone keeps that part of its rest pose). Keys are in ascending time.
struct BoneTrack {
    std::string bone;  // the bone's object name
    std::vector<Vector3Key> positions;
    std::vector<QuaternionKey> rotations;
    std::vector<Vector3Key> scales;
};

// A named float over the clip's time ("IK Left Foot"), readable from the animator.
struct FloatCurve {
    std::string name;
    std::vector<FloatKey> keys;  // ascending time
};

// A call by name on the animated object's components when playback passes `time`.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string function;
    MethodArg argument;
};

enum class RotationInterpolation { Nlerp, Slerp };

// A clip of keyframed bone tracks, float curves and events. Keys are sampled linearly;
// rotations by nlerp (cheap, close to slerp for the short arcs between keys) or slerp.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds [Limit: > 0]
    RotationInterpolation rotationInterpolation = RotationInterpolation::Nlerp;
    std::vector<BoneTrack> tracks;
    std::vector<FloatCurve> curves;
    std::vector<AnimationEvent> events;  // ascending time
};

// Linear sampling at `time` seconds; before the first key the first value, after the last the
// last. An empty list gives `fallback`. Cost O(log keys).
Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time, Vector3 fallback);
Quaternion SampleKeys(const std::vector<QuaternionKey>& keys, float time, Quaternion fallback,
                      RotationInterpolation interpolation);
float SampleKeys(const std::vector<FloatKey>& keys, float time, float fallback);
// As SampleKeys, but an nlerp result is left unnormalized (its length is within a few per cent
// of 1 for keys less than a right angle apart): for sums that are normalized afterwards.
Quaternion SampleKeysForBlend(const std::vector<QuaternionKey>& keys, float time,
                              Quaternion fallback, RotationInterpolation interpolation);

}  // namespace platform
