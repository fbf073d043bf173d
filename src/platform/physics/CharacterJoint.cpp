/*
 * Keeps a joint component registered with the physics world while it is enabled, using the
 * binding's world pointer to tell whether there is anything to remove.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

CharacterJoint::CharacterJoint() : m_binding(std::make_unique<JointBinding>()) {}

CharacterJoint::~CharacterJoint() {
    // Covers destruction while still registered; m_binding is a member, so it outlives this body
    // and RemoveJoint can still use it.
    if (m_binding->world != nullptr)
        m_binding->world->impl().RemoveJoint(*this);
}

void CharacterJoint::OnEnable() {
    PhysicsWorld* world = engine().GetSubsystem<PhysicsWorld>();
    // Enabling a joint that is already in a world adds nothing, and without a PhysicsWorld it
    // stays out.
    if (world == nullptr || m_binding->world != nullptr)
        return;
    world->impl().AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (m_binding->world != nullptr)
        m_binding->world->impl().RemoveJoint(*this);
}

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Field("connectedBody", &CharacterJoint::connectedBody)
        .Field("anchor", &CharacterJoint::anchor)
        .Field("axis", &CharacterJoint::axis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace platform
