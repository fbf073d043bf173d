/*
 * Holds the other side of a contact and works out its object on demand, trying the body before the
 * collider.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void Collision::SetOther(Collider* collider, Rigidbody* body) {
    m_collider = collider;
    m_rigidbody = body;
}

GameObject* Collision::gameObject() const {
    if (Rigidbody* rb = rigidbody())
        return &rb->gameObject();
    // Null when neither reference resolves, which transform() passes on as null.
    return collider() != nullptr ? &collider()->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* o = gameObject();
    return o != nullptr ? &o->transform() : nullptr;
}

}  // namespace platform
