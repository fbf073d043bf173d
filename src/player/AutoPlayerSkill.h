#pragma once

#include <algorithm>

namespace Kestrune {

// How well the built-in player plays, from one setting: 0 a beginner, 1 a sharp shooter, 0.5
// an average player. Each figure is a straight blend between the two ends, but for sprinting,
// which only the better players (from kSprintLevel) do. The ends are set so that the average
// player walks at 3.5 m/s (7/8 of the walk speed), and needs about twice a sharp shooter's time
// a kill: a slower reaction, a wider aim, a look round after each kill and a break in cover to
// heal when hurt.
struct AutoPlayerSkill {
    static constexpr float kDefault = 0.5f;
    static constexpr float kSprintLevel = 0.75f;

    float reactionSeconds = 0.725f;    // from seeing an enemy to the first aimed turn
    float aimErrorDegrees = 1.8f;      // widest aim offset drawn for a burst, each way
    float turnDegreesPerSecond = 240;  // fastest turn of the view
    float burstSeconds = 0.28f;        // how long the trigger is held
    float pauseSeconds = 0.35f;        // between bursts
    float walkShare = 0.875f;          // share of the walk speed it walks at (stick push)
    bool sprints = false;              // runs on long ways to the fight
    float lookRoundSeconds = 5;        // standing and looking round after a kill
    float holdDistance = 20;           // metres; a visible enemy farther than this is closed in on
    float healBelow = 0.6f;            // health share under which it breaks off to heal
    float healedAt = 0.9f;             // health share at which it goes on

    // [Limit: 0..1; outside is clamped]
    static AutoPlayerSkill FromLevel(float level) {
        const float s = std::clamp(level, 0.0f, 1.0f);
        auto blend = [s](float low, float high) { return low + (high - low) * s; };
        AutoPlayerSkill k;
        k.reactionSeconds = blend(1.2f, 0.25f);
        k.aimErrorDegrees = blend(3.2f, 0.4f);
        k.turnDegreesPerSecond = blend(120, 420);
        k.burstSeconds = blend(0.15f, 0.4f);
        k.pauseSeconds = blend(0.5f, 0.2f);
        k.walkShare = blend(0.75f, 1.0f);
        k.sprints = s >= kSprintLevel;
        k.lookRoundSeconds = blend(8.0f, 2.0f);
        k.holdDistance = blend(24, 16);
        k.healBelow = blend(0.8f, 0.4f);
        k.healedAt = blend(1.0f, 0.8f);
        return k;
    }
};

}  // namespace Kestrune
