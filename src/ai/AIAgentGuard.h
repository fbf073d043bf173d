#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"

namespace Kestrune::AI {

class AIBehaviour;

// Keeps a soldier from getting stuck. A soldier off the navigation mesh (it never joined it,
// or was moved away from it) is placed on the nearest mesh point. A soldier whose patrol point
// cannot be made a destination (no mesh near it), or that heads for a point (its patrol point,
// or its agent's destination) and gets no nearer for stuckSeconds (a gain of progressDistance
// counts only when made within half that time, so a soldier creeping along a wall is stuck
// too), gives that point up for
// another reachable one: the next patrol point, or without one a random mesh point near it.
// Each case is written to the event log ("unstuck", why "off-navmesh", "path-failed" or
// "no-progress").
//
// Cost: a few comparisons a frame; a mesh query only when a soldier is moved on.
class AIAgentGuard : public platform::Behaviour {
public:
    // Seconds without progress before the soldier is moved on. [Limit: > 0]
    float stuckSeconds = 2;
    // Getting this much nearer counts as progress, metres. [Limit: > 0]
    float progressDistance = 0.25f;
    // How far from the soldier a fallback point is drawn, metres. [Limit: > 0]
    float wanderRadius = 8;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<AIAgentGuard>& t);

private:
    // Where the soldier is heading this frame, or false when it has nowhere to go.
    bool Heading(platform::Vector3& to) const;
    void PutOnMesh();
    // `why` is the reason the log gives.
    void MoveOn(platform::Vector3 from, const char* why);
    void Unpin();
    void Watch(platform::Vector3 to, float dt);

    platform::Ref<platform::NavMeshAgent> m_agent;
    platform::Ref<AIBehaviour> m_behaviour;
    platform::Vector3 m_heading;
    float m_best = 0;       // the nearest the soldier got to m_heading
    float m_waited = 0;     // seconds since it last got nearer quickly enough
    float m_sinceGain = 0;  // seconds since it last got progressDistance nearer
    bool m_watching = false;
    float m_sinceMoveOn = 1e9f;  // seconds since the soldier was last moved on
};

}  // namespace Kestrune::AI
