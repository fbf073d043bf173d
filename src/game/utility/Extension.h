#pragma once

#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

namespace Kestrune::Utility {

// Random points of flat spawn areas, shared by the player's respawn and the soldiers' spawner.
// Both keep the centre's height and draw from the caller's random source, so a seeded run
// places everyone the same way. O(1).
class Extension {
public:
    // x uniform in [center.x - weight/2, center.x + weight/2], then z uniform in
    // [center.z - lenght/2, center.z + lenght/2]. Extents in metres; 0 gives the centre.
    static platform::Vector3 RandomPositionInRectangle(platform::Vector3 center, float lenght,
                                                       float weight, platform::Random& random);
    // A uniform point of the disc of `radius` metres around the centre on x and z.
    static platform::Vector3 RandomPositionInCircle(platform::Vector3 center, float radius,
                                                    platform::Random& random);
};

}  // namespace Kestrune::Utility
