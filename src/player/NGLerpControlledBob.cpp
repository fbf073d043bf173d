/*
 * Runs a dip as two timed ramps, one fixed step at a time, leaving the current depth in m_Offset
 * for Offset to hand out.
 */
#include "player/NGLerpControlledBob.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace Kestrune {

platform::Routine NGLerpControlledBob::DoBobCycle(const platform::Engine& engine) {
    float t = 0;
    while (t < BobDuration) {
        m_Offset = platform::Mathf::Lerp(0.0f, BobAmount, t / BobDuration);
        t += engine.time().fixedDeltaTime;
        co_await platform::NextFixedStep{};
    }
    t = 0;
    while (t < BobDuration) {
        m_Offset = platform::Mathf::Lerp(BobAmount, 0.0f, t / BobDuration);
        t += engine.time().fixedDeltaTime;
        co_await platform::NextFixedStep{};
    }
    // The second ramp stops short of zero: with 0.15 s and 0.02 s steps its last sample is at 0.14
    // s, about 0.007 units deep. A BobDuration of zero skips both loops and lands here.
    m_Offset = 0;
}

}  // namespace Kestrune
