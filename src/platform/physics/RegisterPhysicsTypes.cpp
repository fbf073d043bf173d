/*
 * Binds physics component classes to the string keys that scene data names them by.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The string is the lookup key, not the C++ identifier: a class can be renamed without
    // touching existing data, but changing its string breaks data that uses the old one.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterJoint>("CharacterJoint");
    registry.Register<CharacterController>("CharacterController");
}

}  // namespace platform
