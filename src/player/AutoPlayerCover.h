#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {
class Engine;
class Collider;
class Transform;
}  // namespace platform

namespace Kestrune {

// What the built-in player sees and is seen through: every layer but "Ignore Raycast".
inline constexpr uint32_t kAutoPlayerSightLayers = ~(1u << 2);

// True when the cast from `from` along the unit `direction` over `length` metres meets nothing
// on those layers but `soldier`'s own body or what it carries (`ignore` is left out).
bool AutoPlayerLineReaches(platform::Engine& engine, platform::Vector3 from,
                           platform::Vector3 direction, float length,
                           const platform::Transform& soldier, const platform::Collider* ignore);

// Where the built-in player hides to heal: the nearest navigation-mesh point, by walking
// distance, where none of the threatening soldiers has a clear shot (a wall, a house, a crate
// between each soldier's rifle and both the body and the eye of a player standing there). The
// points tried are rings around the player and every kTrailStep-th point of the way it came (ground
// it has cleared). Without a hidden point, the one farthest from the soldiers.
//
// Cost of a search: kRings x kBearings + trail / kTrailStep mesh samples and path searches,
// and one ray per point and soldier; made only when the player starts to heal or its cover is
// seen.
class AutoPlayerCover {
public:
    static constexpr int kRings = 3;
    static constexpr float kRingStep = 5;  // metres between rings, the first at kRingStep
    static constexpr int kBearings = 12;
    static constexpr size_t kTrailStep = 2;
    static constexpr float kBodyHeight = 1.0f;    // of the player's body, where soldiers aim
    static constexpr float kEyeHeight = 1.6f;     // of the player standing at a point
    static constexpr float kMuzzleHeight = 1.4f;  // of a soldier's rifle

    // Whether `soldier` has a clear shot at the body or the eye of a player standing at
    // `feet`; `ignore` is the player's own collider.
    static bool Seen(platform::Engine& engine, platform::Vector3 feet,
                     const platform::Transform& soldier, const platform::Collider* ignore);
    // A point to hide at from `threats`, starting at `from`; false with no mesh point at all.
    static bool Find(platform::Engine& engine, platform::Vector3 from,
                     const std::vector<const platform::Transform*>& threats,
                     const std::deque<platform::Vector3>& trail, const platform::Collider* ignore,
                     platform::Vector3& cover);
};

}  // namespace Kestrune
