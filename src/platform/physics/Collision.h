#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter/Stay/Exit receive: the other side of a contact, seen from the
// receiver. Valid for the duration of the call; the other side may be destroyed later.
class Collision {
public:
    Collider* collider() const { return m_collider.get(); }
    // The other collider's rigid body, or nullptr for a static collider.
    Rigidbody* rigidbody() const { return m_rigidbody.get(); }
    // The other side's rigid body object when it has a body, else the collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    // Velocity of the other side minus this side's, in m/s, taken just before the physics
    // step that produced the contact (so an impact reads its approach speed).
    Vector3 relativeVelocity;
    // Empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;

    // Filled by the physics world.
    void SetOther(Collider* collider, Rigidbody* body);

private:
    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
};

}  // namespace platform
