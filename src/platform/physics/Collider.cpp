/*
 * Ties a collider's membership in the physics world to its enabled state and forwards shape edits
 * to that world. Setters store the new value before calling ShapeChanged, so a rebuild reads the
 * current fields; outside a world the value is just kept.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

namespace {
// Atomic, so colliders constructed on different threads still get distinct serials, starting at 1.
std::atomic<uint64_t> g_nextSerial{1};
}

Collider::Collider() : m_binding(std::make_unique<ColliderBinding>()), m_serial(g_nextSerial++) {}

Collider::~Collider() {
    if (m_binding->world != nullptr)
        m_binding->world->impl().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (value == m_isTrigger)
        return;
    m_isTrigger = value;
    ShapeChanged();
}

void Collider::SetSharedMaterialName(std::string name) {
    sharedMaterial = name.empty() ? nullptr : PhysicMaterial::Named(name);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Outside a world this is null, whatever the binding's body pointer holds.
    return m_binding->world != nullptr ? m_binding->body : nullptr;
}

void Collider::SetCenter(Vector3 value) {
    m_center = value;
    ShapeChanged();
}

void Collider::OnEnable() {
    PhysicsWorld* world = engine().GetSubsystem<PhysicsWorld>();
    if (world == nullptr || m_binding->world != nullptr)
        return;
    world->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_binding->world != nullptr)
        m_binding->world->impl().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (m_binding->world != nullptr)
        m_binding->world->impl().RebuildCollider(*this);
}

}  // namespace platform
