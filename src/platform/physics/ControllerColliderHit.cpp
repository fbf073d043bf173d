/*
 * Derives the struck object and its transform from the hit's collider on demand; both accessors
 * return null without a collider.
 */
#include "platform/physics/ControllerColliderHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace platform {

GameObject* ControllerColliderHit::gameObject() const {
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

}  // namespace platform
