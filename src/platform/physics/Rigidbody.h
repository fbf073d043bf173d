#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace platform {

struct BodyBinding;

// Which motions a body may not make; a bit set.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// A simulated body made of the solid colliders of its object and of its child objects (those
// without a Rigidbody of their own). The body's frame is its transform: a dynamic body writes
// its pose back to the transform after every physics step; a kinematic body is moved by its
// transform (or MovePosition/MoveRotation) at every step. Changes of shape, mass or
// kinematic state take effect at the world's next sync (the next step or query).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // In kilograms. [Limit: > 0; smaller values read as 1e-4]
    float mass() const { return m_mass; }
    void SetMass(float value);
    // Linear drag, per second: 0 = none, 1 takes off about 63% of the speed each second.
    // [Limit: >= 0]
    float drag() const { return m_drag; }
    void SetDrag(float value);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool value);
    // A kinematic body ignores forces; it moves only as its transform is moved, and pushes
    // dynamic bodies out of its way.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool value);
    bool freezeRotation() const;
    void SetFreezeRotation(bool value);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints value);

    // World-space, in m/s and rad/s. Setting wakes the body.
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    // Centre of mass in world space (the transform's position), in metres.
    Vector3 worldCenterOfMass() const;

    // Pushes the body (see ForceMode for units). Wakes it. No effect on kinematic bodies or
    // before the body has joined a world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Same at a world point; off-centre pushes also turn the body.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // An explosion at `center` (world, metres) of strength `power` reaching `radius` metres:
    // the body is pushed along the line from the centre - lowered by `upwardsModifier` metres,
    // which lifts the push - to its centre of mass; the strength falls off linearly from
    // `power` at the centre to 0 at `radius`, measured to the nearest point of the body's
    // bounds. No effect beyond `radius` [Limit: > 0].
    void AddExplosionForce(float power, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Kinematic bodies: the pose to reach at the next physics step (the transform follows).
    // Dynamic bodies: teleports.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

    BodyBinding& binding() const { return *m_binding; }

private:
    void ApplyDamping();
    std::unique_ptr<BodyBinding> m_binding;
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
};

}  // namespace platform
