#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/data/SizeRule.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicMaterial.h"

class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderBinding;
struct ShapeData;

// Base of every collision shape component. A collider joins the PhysicsWorld when it is
// enabled on an active object (OnEnable) and leaves when it is disabled (OnDisable).
//
// Which Bullet object carries it:
//   - a solid collider on an object with a Rigidbody, or under one (the nearest enabled
//     Rigidbody up the hierarchy), is a part of that body's compound shape;
//   - any other solid collider is static: moving its transform re-syncs it at the next step
//     (or at PhysicsWorld::SyncTransforms);
//   - a trigger is always a collision object of its own that follows its transform; it
//     still counts as part of the nearest Rigidbody for notifications and queries.
// The object's layer selects the collision group (PhysicsWorld::IgnoreLayerCollision).
// Sizes are in local units: the transform's scale applies (a sphere takes the largest axis).
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and does not push anything.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool value);

    // The surface material, or empty for none (readers rely on the empty pointer).
    std::shared_ptr<PhysicMaterial> sharedMaterial;
    // Scene data names a material; see PhysicMaterial::Named.
    void SetSharedMaterialName(std::string name);

    // The body this collider is a part of, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    // Creation order; queries that list colliders sort by it. Unique for the process.
    uint64_t serial() const { return m_serial; }

    // Shape offset from the transform's origin, in local units.
    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 value);

    void OnEnable() override;
    void OnDisable() override;

    // --- for the physics world ---------------------------------------------------------------
    // Builds the Bullet shape for this collider at the given world scale.
    virtual void BuildShape(ShapeData& out, Vector3 lossyScale) const = 0;
    // Orientation of the shape relative to the transform (capsules along X or Z turn).
    virtual Quaternion ShapeRotation() const { return Quaternion::Identity(); }
    ColliderBinding& binding() const { return *m_binding; }

protected:
    // Geometry changed: the world rebuilds the shape at its next sync.
    void ShapeChanged();

private:
    std::unique_ptr<ColliderBinding> m_binding;
    Vector3 m_center;
    uint64_t m_serial;
    bool m_isTrigger = false;
};

}  // namespace platform
