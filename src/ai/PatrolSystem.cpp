/*
 * Sends an agent round a list of points, one step per call. PatrolHandler chooses the rule for the
 * next point, and both rules share Walk, which calls the rule on arrival. Initialize comes first:
 * it supplies the transform, through which the random generator is also reached.
 */
#include "ai/PatrolSystem.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace Kestrune {

void PatrolSystem::Initialize(platform::Transform* ownTransform, platform::NavMeshAgent* agent) {
    transform = ownTransform;
    navAgent = agent;
    if (points.empty() || !transform)
        return;
    const int n = static_cast<int>(points.size());
    point = patrolType == PatrolType::Sequential ? 0 : random().Range(0, n);
}

void PatrolSystem::PatrolHandler() {
    if (points.empty())
        return;
    if (patrolType == PatrolType::Random)
        RandomPatrol();
    else
        SequentialPatrol();
}

void PatrolSystem::RandomPatrol() {
    Walk([this] { point = random().Range(0, static_cast<int>(points.size())); });
}

void PatrolSystem::SequentialPatrol() {
    Walk([this] { point = (point + 1) % static_cast<int>(points.size()); });
}

template <class Next>
void PatrolSystem::Walk(Next&& next) {
    platform::Transform* target = CurrentPoint();
    if (target == nullptr || !transform)
        return;
    const float d = platform::Vector3::Distance(transform->position(), target->position());
    // The distance includes height. On arrival only the index changes; the agent gets its new
    // destination in the next call.
    if (d > updatePointDistance) {
        if (navAgent)
            navAgent->SetDestination(target->position());
    } else {
        next();
    }
}

platform::Transform* PatrolSystem::CurrentPoint() const {
    // The index can be past the end after a shorter list was set; Walk then does nothing.
    if (point < 0 || point >= static_cast<int>(points.size()))
        return nullptr;
    return points[static_cast<size_t>(point)].get();
}

void PatrolSystem::SkipPoint() {
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return;
    if (patrolType == PatrolType::Sequential) {
        point = (point + 1) % n;
    } else {
        // Draws from one value fewer and shifts those from the current point on up by one. With 4
        // points and point 1, the draws 0, 1, 2 give 0, 2, 3, so the current point cannot come
        // back.
        const int other = random().Range(0, n - 1);
        point = other >= point ? other + 1 : other;
    }
}

platform::Random& PatrolSystem::random() const {
    return transform->engine().random();
}

}  // namespace Kestrune
