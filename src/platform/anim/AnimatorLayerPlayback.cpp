/*
 * Moves one layer through its states: it advances the clock of the current state, picks
 * transitions and runs the cross-fade into the next state. Advance ticks first and tries
 * transitions afterwards, so exit times are judged on the stretch of time just played. While
 * m_inTransition is set, m_next is ticked as well and no transition is tried; when the fade ends,
 * m_next becomes m_current with the time it has reached. TryTransitions starts a fade through
 * Take, which clears the triggers used and calls CrossFade.
 */
#include "platform/anim/AnimatorLayerPlayback.h"

#include <cmath>

namespace platform {

void AnimatorLayerPlayback::Start(int state, double normalizedTime) {
    m_current = StatePlayback{state, normalizedTime, normalizedTime, true, false};
    m_next = StatePlayback{};
    m_inTransition = false;
    m_elapsed = 0;
    m_duration = 0;
}

// The negated test sends NaN to Start along with zero and negative durations. A call during a fade
// replaces m_next and restarts the fade, with m_current still as its source.
void AnimatorLayerPlayback::CrossFade(int state, float duration, double normalizedTime) {
    if (!(duration > 0)) {
        Start(state, normalizedTime);
        return;
    }
    m_next = StatePlayback{state, normalizedTime, normalizedTime, true, false};
    m_inTransition = true;
    m_elapsed = 0;
    m_duration = duration;
}

// 0.1 s into a 0.25 s fade gives 0.4.
float AnimatorLayerPlayback::transitionWeight() const {
    if (!m_inTransition || !(m_duration > 0))
        return 0;
    return Mathf::Clamp01(m_elapsed / m_duration);
}

void AnimatorLayerPlayback::Advance(const AnimatorController& controller, int layer,
                                    float deltaTime, float speed, const LengthOf& lengthOf,
                                    std::vector<AnimatorParameterValue>& parameters) {
    if (layer < 0 || layer >= static_cast<int>(controller.layers.size()))
        return;
    const AnimatorLayer& data = controller.layers[static_cast<size_t>(layer)];
    if (m_current.state < 0 || m_current.state >= static_cast<int>(data.states.size()))
        return;
    Tick(m_current, data, deltaTime, speed, lengthOf);
    if (m_inTransition) {
        Tick(m_next, data, deltaTime, speed, lengthOf);
        // The fade follows the caller's speed but not the speed of either state.
        m_elapsed += deltaTime * speed;
        if (m_elapsed >= m_duration) {
            m_current = m_next;
            m_inTransition = false;
            m_next = StatePlayback{};
        }
        return;
    }
    TryTransitions(controller, data, parameters);
}

void AnimatorLayerPlayback::Tick(StatePlayback& s, const AnimatorLayer& layer, float deltaTime,
                                 float speed, const LengthOf& lengthOf) {
    const AnimatorState& state = layer.states[static_cast<size_t>(s.state)];
    const float length = lengthOf(s.state);
    s.entered = !s.ticked;
    s.ticked = true;
    s.previousNormalizedTime = s.normalizedTime;
    if (length > 0 && std::isfinite(length))
        s.normalizedTime += deltaTime * speed * state.speed / length;
}

bool AnimatorLayerPlayback::TryTransitions(const AnimatorController& controller,
                                           const AnimatorLayer& layer,
                                           std::vector<AnimatorParameterValue>& parameters) {
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        // Without this, a bool that stays true would restart the state again and again.
        if (!t.canTransitionToSelf && t.destination == m_current.state)
            continue;
        if (Leads(layer, t) && ConditionsHold(controller, t, parameters))
            return Take(controller, t, parameters);
    }
    const AnimatorState& state = layer.states[static_cast<size_t>(m_current.state)];
    for (const AnimatorTransition& t : state.transitions) {
        if (t.hasExitTime &&
            !PassedExitTime(m_current.previousNormalizedTime, m_current.normalizedTime, t.exitTime,
                            m_current.entered))
            continue;
        if (Leads(layer, t) && ConditionsHold(controller, t, parameters))
            return Take(controller, t, parameters);
    }
    return false;
}

bool AnimatorLayerPlayback::Leads(const AnimatorLayer& layer, const AnimatorTransition& t) {
    return t.destination >= 0 && t.destination < static_cast<int>(layer.states.size());
}

bool AnimatorLayerPlayback::Take(const AnimatorController& controller,
                                 const AnimatorTransition& transition,
                                 std::vector<AnimatorParameterValue>& parameters) {
    // Only the transition taken uses up its triggers; one that was passed over leaves them set for
    // a later frame.
    for (const AnimatorCondition& c : transition.conditions) {
        const auto p = static_cast<size_t>(c.parameter);  // in range: ConditionsHold checked
        if (controller.parameters[p].type == AnimatorParameterType::Trigger)
            parameters[p].flag = false;
    }
    CrossFade(transition.destination, transition.duration, transition.offset);
    return true;
}

// True for an empty list, which lets a transition fire on exit time alone. The values must be in
// the same order as controller.parameters, since one index serves both.
bool AnimatorLayerPlayback::ConditionsHold(const AnimatorController& controller,
                                           const AnimatorTransition& transition,
                                           const std::vector<AnimatorParameterValue>& parameters) {
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size()))
            return false;
        const auto p = static_cast<size_t>(c.parameter);
        const AnimatorParameterValue& v = parameters[p];
        const bool isInt = controller.parameters[p].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.integer) : v.number;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v.integer == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v.integer != static_cast<int>(c.threshold);
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Counts the time after previous up to and including now, so landing exactly on the exit time
// fires once. For 0.75, going from 1.70 to 1.80 gives floor(1.05) = 1 against floor(0.95) = 0 and
// fires; 1.80 to 1.90 gives 1 and 1 and does not.
bool AnimatorLayerPlayback::PassedExitTime(double previous, double now, double exitTime,
                                           bool entered) {
    // A state that starts exactly at its exit time, say both at 0, would be missed by the
    // comparisons below, which leave previous out.
    if (entered && previous == exitTime)
        return true;
    if (exitTime >= 1)
        return previous < exitTime && exitTime <= now;
    // Below 1 the exit time comes round on every loop.
    return now >= exitTime && std::floor(now - exitTime) > std::floor(previous - exitTime);
}

}  // namespace platform
