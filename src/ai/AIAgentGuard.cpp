#include "ai/AIAgentGuard.h"

#include <cmath>
#include <vector>

#include "ai/AIBehaviour.h"
#include "ai/SoldierEvents.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"

namespace Kestrune::AI {

namespace {
// A new heading this far from the last one starts the watch again, metres.
constexpr float kNewHeading = 1;
// How far a soldier off the mesh looks for it, metres.
constexpr float kMeshSearch = 50;
// How far a pinned soldier steps aside, metres.
constexpr float kUnpinStep = 0.6f;
// Tries at a random fallback point before the soldier waits for the next watch.
constexpr int kWanderTries = 8;

float Flat(platform::Vector3 a, platform::Vector3 b) {
    a.y = 0;
    b.y = 0;
    return platform::Vector3::Distance(a, b);
}

float WalkLength(const std::vector<platform::Vector3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Flat(corners[i - 1], corners[i]);
    return length;
}
}  // namespace

void AIAgentGuard::Start() {
    m_agent = GetComponent<platform::NavMeshAgent>();
    m_behaviour = GetComponent<AIBehaviour>();
}

void AIAgentGuard::Update() {
    if (!m_agent || !m_agent->isActiveAndEnabled())
        return;  // a dead soldier has no agent
    if (!m_agent->isOnNavMesh()) {
        PutOnMesh();
        return;
    }
    platform::Vector3 to;
    if (!Heading(to)) {
        m_watching = false;
        return;
    }
    const float dt = engine().time().deltaTime;
    m_sinceMoveOn += dt;
    // A point with no path is given up at once; a route of such points is then walked by
    // the watch below, one point every stuckSeconds at most.
    if (m_sinceMoveOn >= stuckSeconds && m_behaviour && !m_behaviour->Target() &&
        m_behaviour->patrolSystem.CurrentPointFailed()) {
        MoveOn(to, "path-failed");
        return;
    }
    Watch(to, dt);
}

bool AIAgentGuard::Heading(platform::Vector3& to) const {
    if (m_behaviour && !m_behaviour->Target()) {
        if (platform::Transform* point = m_behaviour->patrolSystem.CurrentPoint()) {
            to = point->position();
            return Flat(to, transform().position()) > m_behaviour->patrolSystem.updatePointDistance;
        }
    }
    if (m_agent->isStopped() || !m_agent->wantsPath())
        return false;
    to = m_agent->destination();
    return true;
}

void AIAgentGuard::Watch(platform::Vector3 to, float dt) {
    const float d = Flat(to, transform().position());
    if (!m_watching || Flat(to, m_heading) > kNewHeading) {
        m_watching = true;
        m_heading = to;
        m_best = d;
        m_waited = 0;
        m_sinceGain = 0;
        return;
    }
    m_waited += dt;
    m_sinceGain += dt;
    if (d < m_best - progressDistance) {
        // A soldier pinned by the crowd's avoidance can creep, gaining a step now and then:
        // a gain counts as progress only when it came within half the stuck time.
        if (m_sinceGain <= stuckSeconds * 0.5f)
            m_waited = 0;
        m_best = d;
        m_sinceGain = 0;
        return;
    }
    if (m_waited >= stuckSeconds)
        MoveOn(to, "no-progress");
}

void AIAgentGuard::MoveOn(platform::Vector3 from, const char* why) {
    m_watching = false;
    m_sinceMoveOn = 0;
    Unpin();
    PatrolSystem* patrol = m_behaviour ? &m_behaviour->patrolSystem : nullptr;
    if (patrol != nullptr && !m_behaviour->Target() && patrol->Points().size() > 1) {
        patrol->SkipPoint();
        if (platform::Transform* next = patrol->CurrentPoint()) {
            SoldierEvents::Unstuck(*this, why, next->position());
            return;
        }
    }
    platform::Random& random = engine().random();
    const platform::Vector3 here = transform().position();
    for (int i = 0; i < kWanderTries; ++i) {
        const platform::Vector3 p =
            here + platform::Vector3{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)} *
                       wanderRadius;
        platform::NavMeshHit hit;
        if (Flat(p, from) < kNewHeading ||
            !platform::NavMesh::SamplePosition(engine(), p, hit, wanderRadius))
            continue;
        if (m_agent->SetDestination(hit.position)) {
            SoldierEvents::Unstuck(*this, why, hit.position);
            return;
        }
    }
}

void AIAgentGuard::Unpin() {
    // The crowd's avoidance can pin an agent against the end of a wall its path turns
    // round, every velocity it tries meeting the wall: a step aside frees it, and joining the
    // crowd afresh drops the old corridor. The step must be one the soldier could walk: the
    // mesh point nearest a spot beyond a thin wall lies on the wall's far side, and one that
    // stays at the wall's foot frees nothing.
    platform::Random& random = engine().random();
    const platform::Vector3 from = m_agent->nextPosition();
    std::vector<platform::Vector3> corners;
    for (int i = 0; i < kWanderTries; ++i) {
        const float a = random.Range(0.0f, 360.0f) * platform::Mathf::Deg2Rad;
        const platform::Vector3 aside =
            from + platform::Vector3{std::sin(a), 0, std::cos(a)} * kUnpinStep;
        platform::NavMeshHit hit;
        if (!platform::NavMesh::SamplePosition(engine(), aside, hit, kUnpinStep) ||
            Flat(hit.position, from) < kUnpinStep * 0.5f)
            continue;
        bool partial = false;
        if (!platform::NavMesh::CalculatePath(engine(), from, hit.position, corners, partial) ||
            partial || WalkLength(corners) > kUnpinStep * 2)
            continue;
        m_agent->Warp(hit.position);
        return;
    }
}

void AIAgentGuard::PutOnMesh() {
    auto* world = engine().GetSubsystem<platform::NavigationWorld>();
    // A mesh still due is built now, and the agents near it join it on their own.
    if (world == nullptr || !world->EnsureMesh() || m_agent->isOnNavMesh())
        return;
    platform::NavMeshHit hit;
    if (!world->SamplePosition(transform().position(), hit, kMeshSearch))
        return;
    if (m_agent->Warp(hit.position))
        SoldierEvents::Unstuck(*this, "off-navmesh", hit.position);
}

void AIAgentGuard::Reflect(platform::TypeBuilder<AIAgentGuard>& t) {
    t.Field("stuckSeconds", &AIAgentGuard::stuckSeconds)
        .Field("progressDistance", &AIAgentGuard::progressDistance)
        .Field("wanderRadius", &AIAgentGuard::wanderRadius);
}

}  // namespace Kestrune::AI
