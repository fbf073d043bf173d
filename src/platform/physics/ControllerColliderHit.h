#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnControllerColliderHit receives during CharacterController::Move: one surface the
// capsule's sweep stopped against. Valid for the duration of the call.
class ControllerColliderHit {
public:
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the touched collider's rigid body, or nullptr
    Vector3 point;                   // world contact point, in metres
    Vector3 normal;                  // unit surface normal at the contact, facing the capsule
    Vector3 moveDirection;           // unit direction of the sweep that touched
    float moveLength = 0;            // how far that sweep still had to go, in metres

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace platform
