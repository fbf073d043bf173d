#pragma once

#include <algorithm>

namespace Kestrune {

// How well the built-in player plays, from one setting: 0 a beginner, 1 a sharp shooter, 0.5
// an average player. Each figure is a straight blend between the two ends.
struct AutoPlayerSkill {
    static constexpr float kDefault = 0.5f;

    float reactionSeconds = 0.3f;      // from seeing an enemy to the first aimed turn
    float aimErrorDegrees = 1.65f;     // widest aim offset drawn for a burst, each way
    float turnDegreesPerSecond = 240;  // fastest turn of the view
    float burstSeconds = 0.35f;        // how long the trigger is held
    float pauseSeconds = 0.3f;         // between bursts

    // [Limit: 0..1; outside is clamped]
    static AutoPlayerSkill FromLevel(float level) {
        const float s = std::clamp(level, 0.0f, 1.0f);
        auto blend = [s](float low, float high) { return low + (high - low) * s; };
        AutoPlayerSkill k;
        k.reactionSeconds = blend(0.5f, 0.15f);
        k.aimErrorDegrees = blend(3.0f, 0.3f);
        k.turnDegreesPerSecond = blend(120, 420);
        k.burstSeconds = blend(0.25f, 0.5f);
        k.pauseSeconds = blend(0.45f, 0.15f);
        return k;
    }
};

}  // namespace Kestrune
