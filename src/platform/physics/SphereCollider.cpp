/*
 * Turns a local radius and the object's world scale into a Bullet sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

void SphereCollider::SetRadius(float value) {
    m_radius = value;
    ShapeChanged();
}

// Absolute values let a mirrored axis count by its size: radius 0.5 under scale (1, -3, 2) gives
// 1.5. The 1e-4 floor keeps a zero radius or scale from making an empty sphere.
void SphereCollider::BuildShape(ShapeData& out, Vector3 s) const {
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    out.shape = std::make_unique<btSphereShape>(std::max(m_radius * scale, 1e-4f));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Property("center", &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::SetRadius, NotNegative{}, kNotNegative)
        .Property("isTrigger", &SphereCollider::SetIsTrigger)
        .Property("sharedMaterial", &SphereCollider::SetSharedMaterialName);
}

}  // namespace platform
