#pragma once

#include <vector>

#include "ai/PatrolType.h"
#include "platform/core/Ref.h"
#include "platform/data/RecordFields.h"

namespace platform {
class NavMeshAgent;
class Random;
class Transform;
}  // namespace platform

namespace Kestrune {

// A soldier's patrol route: it walks to the current point and, within updatePointDistance of
// it, picks the next one (in order, or at random - the same one may come again). There is no
// wait at a point. A plain record owned by the soldier's behaviour and edited inside it.
class PatrolSystem {
public:
    PatrolType patrolType = PatrolType::Random;
    std::vector<platform::Ref<platform::Transform>> points;
    // Arrival radius, metres. [Limit: >= 0]
    float updatePointDistance = 1;

    virtual ~PatrolSystem() = default;

    PatrolType _PatrolType() const { return patrolType; }
    void _SetPatrolType(PatrolType value) { patrolType = value; }
    const std::vector<platform::Ref<platform::Transform>>& Points() const { return points; }
    void SetPoints(std::vector<platform::Ref<platform::Transform>> value) {
        points = std::move(value);
    }
    float UpdatePointDistance() const { return updatePointDistance; }
    void SetUpdatePointDistance(float value) { updatePointDistance = value; }
    platform::Transform* Transform() const { return transform.get(); }
    platform::NavMeshAgent* NavAgent() const { return navAgent.get(); }
    int Point() const { return point; }

    // Takes the soldier's placement and agent, and the first point (0, or a random one).
    virtual void Initialize(platform::Transform* transform, platform::NavMeshAgent* navAgent);
    // Called in every frame the soldier has no target. No points: nothing.
    virtual void PatrolHandler();
    virtual void RandomPatrol();
    virtual void SequentialPatrol();

    // The current point's position, or nullptr when there is none (no points, or it is gone).
    platform::Transform* CurrentPoint() const;
    // Gives up the current point for another (the next one; at random, any other): for a
    // soldier that cannot reach it.
    void SkipPoint();

    static void Describe(platform::RecordFields<PatrolSystem>& f) {
        f.Field("patrolType", &PatrolSystem::patrolType)
            .Field("points", &PatrolSystem::points)
            .Field("updatePointDistance", &PatrolSystem::updatePointDistance);
    }

protected:
    void SetPoint(int value) { point = value; }

private:
    // The walk step shared by both orders: on the way, keep walking; arrived, `next` picks.
    template <class Next>
    void Walk(Next&& next);
    platform::Random& random() const;

    platform::Ref<platform::Transform> transform;
    platform::Ref<platform::NavMeshAgent> navAgent;
    int point = 0;
};

}  // namespace Kestrune
