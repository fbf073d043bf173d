/*
 * Keeps a cached list of the targets a soldier can see, refreshed by an endless coroutine that
 * Start launches. Each search narrows the candidates step by step: a sphere overlap by layer, then
 * the cone and health tests, and a ray for those that remain. The search ends by comparing the new
 * first entry with the previous one and raising sight events when it changed. ViewCast and
 * DirFromAngle stand apart from this: they turn a yaw angle into a ray and leave the list alone.
 */
#include "ai/AIFieldOfView.h"

#include <cmath>

#include "ai/SoldierEvents.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/IHealth.h"

namespace Kestrune::AI {

namespace {
constexpr float kSearchInterval = 0.2f;
}

void AIFieldOfView::Start() {
    // Fetched before the first search, which passes it to the overlap and the rays so that the
    // soldier does not find or block itself.
    m_ownCollider = GetComponent<platform::Collider>();
    StartCoroutine(FindTargetsWithDelay(kSearchInterval));
}

platform::Routine AIFieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        // The wait comes first, so the list stays empty for the first `delay` seconds.
        co_await platform::WaitForSeconds{delay};
        FindVisibleTargets();
    }
}

void AIFieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    platform::Engine& e = engine();
    const platform::Vector3 own = transform().position();
    const platform::Vector3 forward = transform().forward();
    const platform::Collider* self = m_ownCollider.get();
    // Inside the cone: the angle to forward below half the view angle, read as the cosine
    // (the same test without an arc cosine per candidate).
    const float cosHalf = std::cos(viewAngle * 0.5f * platform::Mathf::Deg2Rad);
    for (platform::Collider* c :
         platform::Physics::OverlapSphere(e, own, viewRadius, static_cast<uint32_t>(targetMask),
                                          platform::QueryTriggerInteraction::UseGlobal, self)) {
        platform::Transform& t = c->transform();
        // A collider in the target layers without health ends the search: the designer keeps
        // such colliders out of those layers.
        const IHealth* health = t.gameObject().GetComponent<IHealth>();
        if (health == nullptr)
            break;
        const platform::Vector3 toTarget = t.position() - own;
        const platform::Vector3 dir = toTarget.normalized();
        // With viewAngle 120, cosHalf is 0.5: a target 45 degrees off gives 0.71 and passes, one
        // 70 degrees off gives 0.34 and fails. The directions are not flattened, so a height
        // difference widens the angle too.
        if (!(platform::Vector3::Dot(forward, dir) > cosHalf) || !health->IsAlive())
            continue;
        platform::RaycastHit hit;
        // The ray is only as long as the way to the target's position, so an obstacle behind the
        // target does not hide it.
        if (!platform::Physics::Raycast(e, own, dir, hit, toTarget.magnitude(),
                                        static_cast<uint32_t>(obstacleMask),
                                        platform::QueryTriggerInteraction::UseGlobal, self))
            visibleTargets.emplace_back(&t);
    }
    ReportSightChange();
}

void AIFieldOfView::ReportSightChange() {
    platform::Transform* first = visibleTargets.empty() ? nullptr : visibleTargets[0].get();
    // Changes further down the list raise no event.
    if (first == m_lastFirst.get())
        return;
    // Going from target A to B reports null and then B; from none to A only A; from A to none only
    // null.
    if (first == nullptr || m_lastFirst)
        SoldierEvents::Sight(*this, nullptr);  // the previous target is out of sight
    if (first != nullptr)
        SoldierEvents::Sight(*this, &first->gameObject());
    m_lastFirst = first;
}

ViewCastInfo AIFieldOfView::ViewCast(float globalAngle) {
    const platform::Vector3 dir = DirFromAngle(globalAngle, true);
    const platform::Vector3 own = transform().position();
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(
            engine(), own, dir, hit, viewRadius, static_cast<uint32_t>(obstacleMask),
            platform::QueryTriggerInteraction::UseGlobal, m_ownCollider.get()))
        return {true, hit.point, hit.distance, globalAngle};
    // With nothing in the way the result still holds a usable end point, at full viewRadius.
    return {false, own + dir * viewRadius, viewRadius, globalAngle};
}

platform::Vector3 AIFieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal)
        angleInDegrees += transform().eulerAngles().y;
    const float a = angleInDegrees * platform::Mathf::Deg2Rad;
    // Yaw is measured from +Z toward +X, hence sine for x and cosine for z: 0 gives (0, 0, 1) and
    // 90 gives (1, 0, 0).
    return {std::sin(a), 0, std::cos(a)};
}

void AIFieldOfView::Reflect(platform::TypeBuilder<AIFieldOfView>& t) {
    t.Field("viewRadius", &AIFieldOfView::viewRadius)
        .Field("viewAngle", &AIFieldOfView::viewAngle)
        .Field("targetMask", &AIFieldOfView::targetMask)
        .Field("obstacleMask", &AIFieldOfView::obstacleMask)
        .Method("FindVisibleTargets", &AIFieldOfView::FindVisibleTargets);
}

}  // namespace Kestrune::AI
