#pragma once

#include <functional>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameterValue.h"

namespace platform {

// Where one state is in its playback. Normalized time counts loops: 2.25 is a quarter into
// the third pass.
struct StatePlayback {
    int state = -1;
    // Double, so that a state looping for hours keeps its precision.
    double normalizedTime = 0;
    double previousNormalizedTime = 0;
    bool entered = true;  // first frame in the state: events at its start time fire
    bool ticked = false;  // the clock has moved once since the state was entered
};

// The state machine of one layer: the current state, and during a cross-fade the state it
// fades to. Each frame Advance moves the clocks and then tries the transitions: the any-state
// ones first, then the current state's, each in order; the first that holds is taken and
// consumes the triggers it tests. A cross-fade in progress is not interrupted. O(transitions
// x conditions) a frame.
class AnimatorLayerPlayback {
public:
    // The length in seconds of `state` at the current parameters (a blend tree's weighted
    // length), before the state's speed. [Limit: > 0]
    using LengthOf = std::function<float(int state)>;

    void Start(int state, double normalizedTime = 0);
    // Starts a cross-fade to `state` now (as a transition with that duration would).
    void CrossFade(int state, float duration, double normalizedTime = 0);

    // One frame of `deltaTime` seconds [Limit: >= 0] at the animator's speed factor.
    void Advance(const AnimatorController& controller, int layer, float deltaTime, float speed,
                 const LengthOf& lengthOf, std::vector<AnimatorParameterValue>& parameters);

    const StatePlayback& current() const { return m_current; }
    const StatePlayback& next() const { return m_next; }
    bool inTransition() const { return m_inTransition; }
    // How far the cross-fade is: the weight of next(), 0..1 (0 when none).
    float transitionWeight() const;

    // Whether all the conditions of `transition` hold for these values.
    static bool ConditionsHold(const AnimatorController& controller,
                               const AnimatorTransition& transition,
                               const std::vector<AnimatorParameterValue>& parameters);
    // Whether normalized time passed `exitTime` going from `previous` to `now`.
    static bool PassedExitTime(double previous, double now, double exitTime, bool entered);

private:
    void Tick(StatePlayback& s, const AnimatorLayer& layer, float deltaTime, float speed,
              const LengthOf& lengthOf);
    bool TryTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                        std::vector<AnimatorParameterValue>& parameters);
    // Whether the transition leads to a state of the layer (controllers made in code may
    // not).
    static bool Leads(const AnimatorLayer& layer, const AnimatorTransition& t);
    bool Take(const AnimatorController& controller, const AnimatorTransition& transition,
              std::vector<AnimatorParameterValue>& parameters);

    StatePlayback m_current;
    StatePlayback m_next;
    bool m_inTransition = false;
    float m_elapsed = 0;
    float m_duration = 0;
};

}  // namespace platform
