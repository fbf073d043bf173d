/*
 * Picks a spot to heal in by testing candidate points against the navigation mesh and then against
 * each soldier's line of fire. Find gathers the candidates, drops those without a complete path,
 * and asks Seen about the rest; Seen casts through AutoPlayerLineReaches from the player's heights
 * toward the rifle. Nothing is kept between calls, so a result holds only for the soldier
 * positions at that moment.
 */
#include "player/AutoPlayerCover.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"

namespace Kestrune {

namespace {
constexpr float kSample = 2.0f;  // metres a ring point may be off the mesh

float PathLength(const std::vector<platform::Vector3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += platform::Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

// The summed closeness to the soldiers: lower is farther from them all.
float Exposure(platform::Vector3 p, const std::vector<const platform::Transform*>& threats) {
    // Each soldier adds the inverse of its distance, so near ones dominate: soldiers at 5 m and 20
    // m give 0.2 + 0.05 = 0.25. The floor of 1 m caps a term at 1 and avoids dividing by zero.
    float sum = 0;
    for (const platform::Transform* t : threats)
        sum += 1.0f / std::max(1.0f, platform::Vector3::Distance(p, t->position()));
    return sum;
}
}  // namespace

bool AutoPlayerLineReaches(platform::Engine& engine, platform::Vector3 from,
                           platform::Vector3 direction, float length,
                           const platform::Transform& soldier, const platform::Collider* ignore) {
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(engine, from, direction, hit, length, kAutoPlayerSightLayers,
                                    platform::QueryTriggerInteraction::Ignore, ignore)) {
        return true;
    }
    // The collider hit may sit on a child such as a limb or a carried weapon, so the parents are
    // climbed until the soldier's own transform turns up.
    for (const platform::Transform* t = hit.transform(); t != nullptr; t = t->parent()) {
        if (t == &soldier)
            return true;
    }
    return false;
}

bool AutoPlayerCover::Seen(platform::Engine& engine, platform::Vector3 feet,
                           const platform::Transform& soldier, const platform::Collider* ignore) {
    const platform::Vector3 muzzle = soldier.position() + platform::Vector3{0, kMuzzleHeight, 0};
    // One open line is enough to be seen: a crate that blocks the line from 1.0 m may still leave
    // the eye at 1.6 m exposed.
    for (const float h : {kBodyHeight, kEyeHeight}) {
        const platform::Vector3 body = feet + platform::Vector3{0, h, 0};
        const platform::Vector3 to = muzzle - body;
        const float distance = to.magnitude();
        // Too short to normalise; a rifle this close counts as seeing the player.
        if (distance < 0.01f)
            return true;
        if (AutoPlayerLineReaches(engine, body, to / distance, distance, soldier, ignore))
            return true;
    }
    return false;
}

bool AutoPlayerCover::Find(platform::Engine& engine, platform::Vector3 from,
                           const std::vector<const platform::Transform*>& threats,
                           const std::deque<platform::Vector3>& trail,
                           const platform::Collider* ignore, platform::Vector3& cover) {
    std::vector<platform::Vector3> tries;
    for (int ring = 1; ring <= kRings; ++ring) {
        for (int b = 0; b < kBearings; ++b) {
            // Bearings are 30 degrees apart, measured from +z toward +x: b = 3 gives 90 degrees,
            // which on the first ring is 5 m along +x.
            const float a = 360.0f * static_cast<float>(b) / kBearings * platform::Mathf::Deg2Rad;
            tries.push_back(from +
                            platform::Vector3{std::sin(a), 0, std::cos(a)} * (kRingStep * ring));
        }
    }
    for (size_t i = 0; i < trail.size(); i += kTrailStep)
        tries.push_back(trail[i]);
    float bestHidden = platform::Mathf::Infinity, bestExposure = platform::Mathf::Infinity;
    platform::Vector3 hidden, open;
    std::vector<platform::Vector3> corners;
    for (const platform::Vector3& p : tries) {
        platform::NavMeshHit hit;
        bool partial = false;
        // A partial path stops short of the point, so its length would make an unreachable spot
        // look near.
        if (!platform::NavMesh::SamplePosition(engine, p, hit, kSample) ||
            !platform::NavMesh::CalculatePath(engine, from, hit.position, corners, partial) ||
            partial) {
            continue;
        }
        const float walk = PathLength(corners);
        bool seen = false;
        for (const platform::Transform* t : threats)
            seen = seen || Seen(engine, hit.position, *t, ignore);
        if (!seen && walk < bestHidden) {
            bestHidden = walk;
            hidden = hit.position;
        }
        // Scored for seen points too, as the fallback when none is hidden.
        const float exposure = Exposure(hit.position, threats);
        if (exposure < bestExposure) {
            bestExposure = exposure;
            open = hit.position;
        }
    }
    if (bestHidden < platform::Mathf::Infinity) {
        cover = hidden;
        return true;
    }
    // On false no candidate was reachable and `cover` holds no usable point.
    cover = open;
    return bestExposure < platform::Mathf::Infinity;
}

}  // namespace Kestrune
