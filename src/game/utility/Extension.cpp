/*
 * Turns draws from the caller's random source into points around a centre.
 */
#include "game/utility/Extension.h"

namespace Kestrune::Utility {

platform::Vector3 Extension::RandomPositionInRectangle(platform::Vector3 center, float lenght,
                                                       float weight, platform::Random& random) {
    // A centre x of 10 with weight 4 gives 8 to 12. Swapping the two draws would change the places
    // of a seeded run.
    const float x = random.Range(center.x - weight / 2, center.x + weight / 2);
    const float z = random.Range(center.z - lenght / 2, center.z + lenght / 2);
    return {x, center.y, z};
}

platform::Vector3 Extension::RandomPositionInCircle(platform::Vector3 center, float radius,
                                                    platform::Random& random) {
    const platform::Vector2 p = random.insideUnitCircle() * radius;
    // The disc's second axis becomes z: with radius 5, (0.6, -0.2) moves the point by 3 on x and
    // -1 on z.
    return {center.x + p.x, center.y, center.z + p.y};
}

}  // namespace Kestrune::Utility
