#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// The result of a ray, line or sphere cast. The pointers are valid until the collider they
// came from is destroyed; keep a Ref<Collider> to hold a hit across frames.
struct RaycastHit {
    Vector3 point;       // world point of impact, in metres
    Vector3 normal;      // unit surface normal at the impact, facing the caster
    float distance = 0;  // from the cast's origin to the impact (sphere casts: how far the
                         // sphere's centre travelled), in metres
    Collider* colliderPtr = nullptr;
    Rigidbody* rigidbodyPtr = nullptr;

    Collider* collider() const { return colliderPtr; }
    // The rigid body the hit collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody() const { return rigidbodyPtr; }
    // The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;
};

}  // namespace platform
