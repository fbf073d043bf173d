#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// A half-line in world space: where it starts and which way it goes (unit length when made
// by a camera).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    // The point `distance` metres along the ray (for a unit direction).
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
