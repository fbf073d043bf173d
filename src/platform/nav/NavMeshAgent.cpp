#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/nav/detail/NavWorldImpl.h"

#include <DetourCommon.h>

namespace platform {

namespace {

// How far from the mesh a destination or a warp may be, metres.
const Vector3 kSearchExtents{2, 4, 2};
// Across, how far a destination is looked for when nothing lies within kSearchExtents (a point
// inside a closed pen, its fence's far side a little further): Detour finds only polygons
// whose bounds reach the search box, so without it whether such a point is taken would hang
// on how the mesh happens to be cut into polygons.
constexpr float kWideSearch = 4;
// Closer than this to the destination counts as arrived, metres.
constexpr float kArriveDistance = 0.1f;
// A new destination closer than this to the current one only moves the end of the path.
constexpr float kFollowStep = 1;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration();
    p.maxSpeed = a.speed();
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2;
    return p;
}

Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace

void NavWorldImpl::JoinCrowd(NavMeshAgent& agent) {
    if (!crowd || agent.crowdIndex() >= 0)
        return;
    Vector3 on;
    if (Nearest(agent.transform().position(), kSearchExtents, filter, on) == 0)
        return;
    const dtCrowdAgentParams params = ParamsOf(agent);
    agent.SetCrowdIndex(crowd->addAgent(Ptr(on), &params));
}

void NavWorldImpl::LeaveCrowd(NavMeshAgent& agent) {
    if (crowd && agent.crowdIndex() >= 0)
        crowd->removeAgent(agent.crowdIndex());
    agent.SetCrowdIndex(-1);
}

void NavMeshAgent::OnEnable() {
    m_world = engine().GetSubsystem<NavigationWorld>();
    if (m_world != nullptr)
        m_world->AddAgent(*this);
    if (m_hasDestination)
        SetDestination(m_destination);
}

void NavMeshAgent::OnDisable() {
    if (m_world != nullptr)
        m_world->RemoveAgent(*this);
    m_world = nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (m_world != nullptr)
        m_world->EnsureMesh();  // an agent may ask in Start, before the mesh's first frame
    if (m_world == nullptr || m_crowdIndex < 0)
        return false;
    NavWorldImpl& w = m_world->impl();
    Vector3 on;
    dtPolyRef ref = w.Nearest(target, kSearchExtents, w.filter, on);
    if (ref == 0)
        ref = w.Nearest(target, {kWideSearch, kSearchExtents.y, kWideSearch}, w.filter, on);
    if (ref == 0)
        return false;
    m_destination = on;
    m_hasDestination = true;
    m_arrived = false;
    if (m_stopped)
        return true;
    // A destination a step from the last one and in the polygon the path already ends in (a
    // followed target, set every frame) moves the path's end instead of searching the whole
    // path again.
    dtCrowdAgent* ag = w.crowd->getEditableAgent(m_crowdIndex);
    if (ag != nullptr && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getLastPoly() == ref && dtVdist(ag->targetPos, Ptr(on)) < kFollowStep &&
        ag->corridor.moveTargetPosition(Ptr(on), w.query.get(), &w.filter)) {
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        return true;
    }
    w.crowd->requestMoveTarget(m_crowdIndex, ref, Ptr(on));
    return true;
}

void NavMeshAgent::SetIsStopped(bool value) {
    if (value == m_stopped)
        return;
    m_stopped = value;
    if (m_world == nullptr || m_crowdIndex < 0)
        return;
    if (m_stopped) {
        m_world->impl().crowd->resetMoveTarget(m_crowdIndex);
    } else if (m_hasDestination) {
        SetDestination(m_destination);
    }
}

void NavMeshAgent::ResetPath() {
    m_hasDestination = false;
    if (m_world != nullptr && m_crowdIndex >= 0)
        m_world->impl().crowd->resetMoveTarget(m_crowdIndex);
}

bool NavMeshAgent::Warp(Vector3 position) {
    transform().SetPosition(position);
    if (m_world == nullptr || !m_world->EnsureMesh())
        return false;
    NavWorldImpl& w = m_world->impl();
    w.LeaveCrowd(*this);
    w.JoinCrowd(*this);
    if (m_crowdIndex < 0)
        return false;
    transform().SetPosition(nextPosition());
    if (m_hasDestination && !m_stopped)
        SetDestination(m_destination);
    return true;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (m_world == nullptr || m_crowdIndex < 0)
        return transform().position();
    return V(m_world->impl().crowd->getAgent(m_crowdIndex)->npos);
}

Vector3 NavMeshAgent::velocity() const {
    if (m_world == nullptr || m_crowdIndex < 0)
        return {};
    return V(m_world->impl().crowd->getAgent(m_crowdIndex)->vel);
}

bool NavMeshAgent::pathPending() const {
    if (!m_hasDestination || m_stopped || m_world == nullptr || m_crowdIndex < 0)
        return false;
    const unsigned char s = m_world->impl().crowd->getAgent(m_crowdIndex)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    return m_hasDestination && m_crowdIndex >= 0 && !pathPending();
}

float NavMeshAgent::remainingDistance() const {
    if (m_arrived)
        return 0;
    if (!hasPath())
        return Mathf::Infinity;
    const dtCrowdAgent* ag = m_world->impl().crowd->getAgent(m_crowdIndex);
    Vector3 from = V(ag->npos);
    float d = 0;
    for (int k = 0; k < ag->ncorners; ++k) {
        const Vector3 c = V(&ag->cornerVerts[k * 3]);
        d += Vector3::Distance(from, c);
        from = c;
    }
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        d += Vector3::Distance(from, m_destination);
    }
    return d;
}

void NavMeshAgent::SetSpeed(float value) {
    m_speed = std::max(value, 0.0f);
    PushParams();
}

void NavMeshAgent::SetAcceleration(float value) {
    m_acceleration = std::max(value, 0.01f);
    PushParams();
}

void NavMeshAgent::PushParams() {
    if (m_world == nullptr || m_crowdIndex < 0)
        return;
    const dtCrowdAgentParams p = ParamsOf(*this);
    m_world->impl().crowd->updateAgentParameters(m_crowdIndex, &p);
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
    if (m_crowdIndex < 0 || m_world == nullptr)
        return;
    const Vector3 pos = nextPosition();
    if (m_hasDestination && !m_stopped && !m_arrived && !pathPending()) {
        if (remainingDistance() <= std::max(stoppingDistance, kArriveDistance)) {
            m_world->impl().crowd->resetMoveTarget(m_crowdIndex);
            m_arrived = true;
            m_hasDestination = false;
        }
    }
    if (updatePosition)
        transform().SetPosition(pos);
    const Vector3 v = velocity();
    if (updateRotation && v.x * v.x + v.z * v.z > 0.01f) {
        const Quaternion want = Quaternion::LookRotation({v.x, 0, v.z});
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), want, angularSpeed * dt));
    }
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Property("speed", &NavMeshAgent::SetSpeed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Property("acceleration", &NavMeshAgent::SetAcceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("avoidance", &NavMeshAgent::avoidance)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Property("isStopped", &NavMeshAgent::SetIsStopped)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace platform
