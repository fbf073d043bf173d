#pragma once

// One key of an AnimationCurve.

namespace platform {

struct Keyframe {
    /// When the key sits, in the curve's time unit (usually seconds).
    float time = 0;
    float value = 0;
    /// Slopes arriving at and leaving the key, in value per unit time. An infinite tangent
    /// makes the adjoining segment a step that holds its left key's value.
    float inTangent = 0;
    float outTangent = 0;
};

}  // namespace platform
