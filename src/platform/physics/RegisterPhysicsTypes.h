#pragma once

namespace platform {

class TypeRegistry;

// Registers the physics components for scene data: BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider, Rigidbody, CharacterJoint, CharacterController.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace platform
