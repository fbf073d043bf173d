#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class Collider;

// One point of contact between two colliders, seen from the receiving side.
struct ContactPoint {
    Vector3 point;         // world position, in metres (midway between the two surfaces)
    Vector3 normal;        // unit normal pointing from the other collider toward this one
    float separation = 0;  // signed gap in metres; negative when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace platform
