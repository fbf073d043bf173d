#pragma once

#include <algorithm>

namespace Kestrune {

// One figure of the built-in player's skill between its two ends: `low` for a beginner (level
// 0), `high` for a sharp shooter (level 1), a straight blend between.
struct AutoPlayerSkillRange {
    float low, high;
    constexpr float At(float level) const { return low + (high - low) * level; }
};

// How well the built-in player plays, from one setting: 0 a beginner, 1 a sharp shooter, 0.5
// an average player. Each figure is a straight blend between the two ends, but for sprinting,
// which only the better players (from kSprintLevel) do. The ends are set so that the average
// player keeps a pace of 3.5 m/s over its ways (0.925 of the 4 m/s walk on the straight, less
// what corners and turns take: tools/campaign.py measures it), and needs more time a kill than
// a sharp shooter: a slower reaction, a wider aim, a look round after each kill and a break in
// cover to heal when hurt.
//
// The ends are the one source of every figure: a default-made skill is FromLevel(kDefault).
struct AutoPlayerSkill {
    static constexpr float kDefault = 0.5f;
    static constexpr float kSprintLevel = 0.75f;

    static constexpr AutoPlayerSkillRange kReaction{1.2f, 0.25f};
    static constexpr AutoPlayerSkillRange kAimError{3.2f, 0.4f};
    static constexpr AutoPlayerSkillRange kTurn{120, 420};
    static constexpr AutoPlayerSkillRange kBurst{0.15f, 0.4f};
    static constexpr AutoPlayerSkillRange kPause{0.5f, 0.2f};
    static constexpr AutoPlayerSkillRange kWalkShare{0.85f, 1.0f};
    static constexpr AutoPlayerSkillRange kLookRound{8.0f, 2.0f};
    static constexpr AutoPlayerSkillRange kHold{24, 16};
    static constexpr AutoPlayerSkillRange kHealBelow{0.8f, 0.4f};
    static constexpr AutoPlayerSkillRange kHealedAt{1.0f, 0.8f};

    float reactionSeconds = kReaction.At(kDefault);   // from seeing an enemy to the first turn
    float aimErrorDegrees = kAimError.At(kDefault);   // widest aim offset drawn, each way
    float turnDegreesPerSecond = kTurn.At(kDefault);  // fastest turn of the view
    float burstSeconds = kBurst.At(kDefault);         // how long the trigger is held
    float pauseSeconds = kPause.At(kDefault);         // between bursts
    // Share of the walk speed it keeps up on its way. The controller walks at its full speed
    // for any push of the stick, so the rest is short halts (AutoPlayer::kPaceSeconds).
    float walkShare = kWalkShare.At(kDefault);
    bool sprints = kDefault >= kSprintLevel;           // runs on long ways to the fight
    float lookRoundSeconds = kLookRound.At(kDefault);  // standing, looking round after a kill
    float holdDistance = kHold.At(kDefault);    // metres; a visible enemy farther is closed in on
    float healBelow = kHealBelow.At(kDefault);  // health share under which it breaks off to heal
    float healedAt = kHealedAt.At(kDefault);    // health share at which it goes on

    // [Limit: 0..1; outside is clamped]
    static constexpr AutoPlayerSkill FromLevel(float level) {
        const float s = std::clamp(level, 0.0f, 1.0f);
        AutoPlayerSkill k;
        k.reactionSeconds = kReaction.At(s);
        k.aimErrorDegrees = kAimError.At(s);
        k.turnDegreesPerSecond = kTurn.At(s);
        k.burstSeconds = kBurst.At(s);
        k.pauseSeconds = kPause.At(s);
        k.walkShare = kWalkShare.At(s);
        k.sprints = s >= kSprintLevel;
        k.lookRoundSeconds = kLookRound.At(s);
        k.holdDistance = kHold.At(s);
        k.healBelow = kHealBelow.At(s);
        k.healedAt = kHealedAt.At(s);
        return k;
    }
};

}  // namespace Kestrune
