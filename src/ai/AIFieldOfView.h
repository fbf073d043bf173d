#pragma once

#include <cstdint>
#include <vector>

#include "ai/ViewCastInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace Kestrune::AI {

// What a soldier sees: every 0.2 s it lists the living targets within viewRadius and inside
// the cone of viewAngle around its forward direction that no obstacle hides. Which objects
// are targets is decided by physics layers alone (targetMask), never by tags.
//
// Cost of a search: one sphere overlap plus one ray per candidate in the cone, every 0.2 s
// (not every frame); readers use the cached list.
class AIFieldOfView : public platform::Behaviour {
public:
    // Sight range, metres. [Limit: >= 0]
    float viewRadius = 20;
    // Full width of the cone, degrees. [Limit: 0..360]
    float viewAngle = 120;
    // Layers whose colliders are candidate targets (bit n = layer n).
    int32_t targetMask = 0;
    // Layers that block sight.
    int32_t obstacleMask = 1;

    float ViewRadius() const { return viewRadius; }
    void SetViewRadius(float value) { viewRadius = value; }
    float ViewAngle() const { return viewAngle; }
    void SetViewAngle(float value) { viewAngle = value; }
    int32_t TargetMask() const { return targetMask; }
    void SetTargetMask(int32_t value) { targetMask = value; }
    int32_t ObstacleMask() const { return obstacleMask; }
    void SetObstacleMask(int32_t value) { obstacleMask = value; }
    // The latest search's result, in the order found; element 0 is the soldier's target.
    const std::vector<platform::Ref<platform::Transform>>& VisibleTargets() const {
        return visibleTargets;
    }

    void Start() override;
    // Searches every `delay` seconds of game time for as long as the component runs.
    virtual platform::Routine FindTargetsWithDelay(float delay);
    virtual void FindVisibleTargets();
    // One ray of the view cone at world yaw `globalAngle`, viewRadius long, against obstacles.
    virtual ViewCastInfo ViewCast(float globalAngle);
    // The horizontal unit direction at yaw `angleInDegrees` (plus the soldier's own yaw when
    // not global).
    platform::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    static void Reflect(platform::TypeBuilder<AIFieldOfView>& t);

protected:
    void SetVisibleTargets(std::vector<platform::Ref<platform::Transform>> value) {
        visibleTargets = std::move(value);
    }
    std::vector<platform::Ref<platform::Transform>> visibleTargets;

private:
    void ReportSightChange();

    platform::Ref<platform::Collider> m_ownCollider;  // left out of the queries
    platform::Ref<platform::Transform> m_lastFirst;   // element 0 of the previous search
};

}  // namespace Kestrune::AI
