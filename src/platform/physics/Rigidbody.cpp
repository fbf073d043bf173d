/*
 * Keeps a simulated body's settings in plain fields and carries them, with pushes and velocity
 * changes, to a Bullet body held in its BodyBinding. Mass, gravity, kinematic state and
 * constraints only mark the body and world dirty for a later Sync, while damping goes straight to
 * a built body. Calls that read or push the Bullet body fetch it through Live, which runs that
 * Sync first. Outside a world, settings are still stored, but pushes do nothing and velocities
 * read as zero.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

using bt::FromBt;
using bt::ToBt;

namespace {

// The built Bullet body, after the world has caught up with any pending change; or nullptr.
btRigidBody* Live(const Rigidbody& rb) {
    BodyBinding& bb = rb.binding();
    if (bb.world == nullptr)
        return nullptr;
    // Sync may build the body, so inWorld and the pointer are read after it. Even const getters
    // can thus trigger pending rebuilds.
    bb.world->impl().Sync();
    return bb.inWorld ? bb.body.get() : nullptr;
}

// Defers the work to the next Sync, so several setters in a row can share one update. The world's
// flag says something is pending, the body's says which one.
void MarkDirty(Rigidbody& rb) {
    BodyBinding& bb = rb.binding();
    if (bb.world == nullptr)
        return;
    bb.dirty = true;
    bb.world->impl().dirty = true;
}

}  // namespace

Rigidbody::Rigidbody() : m_binding(std::make_unique<BodyBinding>()) {}

// The world lists bodies by raw pointer, so one still registered must leave before its memory
// goes.
Rigidbody::~Rigidbody() {
    if (m_binding->world != nullptr)
        m_binding->world->impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = engine().GetSubsystem<PhysicsWorld>();
    if (world == nullptr || m_binding->world != nullptr)
        return;
    world->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (m_binding->world != nullptr)
        m_binding->world->impl().RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
    m_mass = std::max(value, 1e-4f);
    MarkDirty(*this);
}

void Rigidbody::SetDrag(float value) {
    m_drag = std::max(value, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float value) {
    m_angularDrag = std::max(value, 0.0f);
    ApplyDamping();
}

// Bullet keeps (1 - damping)^dt of the speed over a step of dt, so this damping leaves e^(-drag *
// dt) whatever the step size. Drag 1 gives damping 0.632, and 36.8% of the speed remains after a
// second.
void Rigidbody::ApplyDamping() {
    if (btRigidBody* b = m_binding->inWorld ? m_binding->body.get() : nullptr) {
        b->setDamping(1 - std::exp(-m_drag), 1 - std::exp(-m_angularDrag));
    }
}

void Rigidbody::SetUseGravity(bool value) {
    if (value == m_useGravity)
        return;  // callers set it every frame; a rebuild of the body is not free
    m_useGravity = value;
    MarkDirty(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == m_isKinematic)
        return;
    m_isKinematic = value;
    MarkDirty(*this);
}

// 112 is 16 + 32 + 64, the three rotation bits; a partial set such as 48 reads as false.
bool Rigidbody::freezeRotation() const {
    return (static_cast<int>(m_constraints) & 112) == 112;
}

// Position bits survive either way. From 18 (X position and X rotation), true gives 114 and false
// gives 2, so false also releases an axis that was frozen singly.
void Rigidbody::SetFreezeRotation(bool value) {
    const int c = static_cast<int>(m_constraints);
    SetConstraints(static_cast<RigidbodyConstraints>(value ? (c | 112) : (c & ~112)));
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (value == m_constraints)
        return;
    m_constraints = value;
    MarkDirty(*this);
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* b = Live(*this);
    return b != nullptr ? FromBt(b->getLinearVelocity()) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (btRigidBody* b = Live(*this)) {
        b->activate(true);
        b->setLinearVelocity(ToBt(value));
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = Live(*this);
    return b != nullptr ? FromBt(b->getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (btRigidBody* b = Live(*this)) {
        b->activate(true);
        b->setAngularVelocity(ToBt(value));
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* b = Live(*this);
    return b != nullptr ? FromBt(b->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (b == nullptr || m_isKinematic)
        return;
    b->activate(true);  // a sleeping body ignores forces
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // 1 / inverse mass is the mass: at mass 2, an acceleration of 3 becomes a force of 6.
            b->applyCentralForce(f * (1 / b->getInvMass()));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * (1 / b->getInvMass()));
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (b == nullptr || m_isKinematic)
        return;
    b->activate(true);
    // Bullet takes the lever arm from the centre of mass, in world axes, not a world point.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        f *= 1 / b->getInvMass();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        b->applyForce(f, rel);
    } else {
        b->applyImpulse(f, rel);
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (b == nullptr || m_isKinematic)
        return;
    b->activate(true);
    const btVector3 t = ToBt(torque);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        b->applyTorque(t);
    } else {
        b->applyTorqueImpulse(t);
    }
}

void Rigidbody::AddExplosionForce(float power, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (b == nullptr || m_isKinematic || !(radius > 0))
        return;
    btVector3 lo, hi;
    b->getAabb(lo, hi);
    // Clamping the centre into the bounds gives their nearest point; a centre inside them gives
    // distance 0 and so full power.
    const Vector3 nearest = Vector3::Min(Vector3::Max(center, FromBt(lo)), FromBt(hi));
    const float distance = Vector3::Distance(center, nearest);
    if (distance > radius)
        return;
    const Vector3 com = FromBt(b->getCenterOfMassPosition());
    Vector3 dir = (com - (center - Vector3::Up() * upwardsModifier)).normalized();
    // A lowered centre that coincides with the centre of mass gives no direction, so the push goes
    // straight up.
    if (dir.sqrMagnitude() == 0)
        dir = Vector3::Up();
    // Power 100, radius 4 and distance 1 give 100 * (1 - 0.25) = 75.
    AddForce(dir * (power * (1 - distance / radius)), mode);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Live(*this)) {
        // Velocities are cleared so that the body does not resume its old motion on waking.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        if (!m_isKinematic)
            b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Live(*this))
        b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = Live(*this);
    return b != nullptr && b->getActivationState() == ISLAND_SLEEPING;
}

// A kinematic target is only stored: a second call before the step replaces the first, and
// separate flags let position be set without rotation.
void Rigidbody::MovePosition(Vector3 position) {
    if (m_isKinematic) {
        m_binding->hasTargetPos = true;
        m_binding->targetPos = position;
        return;
    }
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (m_isKinematic) {
        m_binding->hasTargetRot = true;
        m_binding->targetRot = rotation;
        return;
    }
    transform().SetRotation(rotation);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    EnumTable<RigidbodyConstraints>::Set(
        {{"None", RigidbodyConstraints::None},
         {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
         {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
         {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
         {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
         {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
         {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
         {"FreezePosition", RigidbodyConstraints::FreezePosition},
         {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
         {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    // freezeRotation and constraints write the same field: setting constraints replaces what
    // freezeRotation set, while freezeRotation changes only the rotation bits.
    t.Property("mass", &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::SetIsKinematic)
        .Property("freezeRotation", &Rigidbody::SetFreezeRotation)
        .Property("constraints", &Rigidbody::SetConstraints)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

}  // namespace platform
