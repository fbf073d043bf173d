#pragma once

#include "platform/core/Routine.h"
#include "platform/data/RecordFields.h"

namespace platform {
class Engine;
}

namespace Kestrune {

// Dips the camera briefly after a landing: down over BobDuration, back up over BobDuration.
class NGLerpControlledBob {
public:
    float BobDuration = 0.15f;  // seconds of each half
    float BobAmount = 0.1f;     // depth, units
    float m_Offset = 0;

    // Steps once per physics step of `engine`.
    platform::Routine DoBobCycle(const platform::Engine& engine);
    float Offset() const { return m_Offset; }

    static void Describe(platform::RecordFields<NGLerpControlledBob>& f) {
        f.Field("BobDuration", &NGLerpControlledBob::BobDuration)
            .Field("BobAmount", &NGLerpControlledBob::BobAmount);
    }
};

}  // namespace Kestrune
