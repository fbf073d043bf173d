/*
 * Turns a capsule's radius, total height and axis into a Bullet shape in two parts: BuildShape
 * sizes it along Y, and ShapeRotation gives the turn onto the chosen axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

void CapsuleCollider::SetRadius(float value) {
    m_radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    m_height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // BuildShape indexes the scale by this value, so it must stay within 0..2.
    m_direction = std::clamp(value, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::BuildShape(ShapeData& out, Vector3 s) const {
    const Vector3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const float along = a[m_direction];
    // The section stays round, so the larger of the two cross scales sets the radius.
    const float across = m_direction == 0
                             ? std::max(a.y, a.z)
                             : (m_direction == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
    const float r = std::max(m_radius * across, 1e-4f);
    // Bullet takes the length between the cap centres: at unit scale, radius 0.5 and height 2
    // leave 1, while height 0.8 clamps to 0, a sphere.
    const float cylinder = std::max(m_height * along - 2 * r, 0.0f);
    // Built along Y; ShapeRotation turns it onto X or Z.
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
}

Quaternion CapsuleCollider::ShapeRotation() const {
    // Either sign of the quarter turn would do, as a capsule's two ends are alike.
    if (m_direction == 0)
        return Quaternion::AngleAxis(90, Vector3::Forward());
    if (m_direction == 2)
        return Quaternion::AngleAxis(90, Vector3::Right());
    return Quaternion::Identity();
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Property("center", &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::SetRadius, NotNegative{}, kNotNegative)
        .Property("height", &CapsuleCollider::SetHeight, NotNegative{}, kNotNegative)
        .Property("direction", &CapsuleCollider::SetDirection)
        .Property("isTrigger", &CapsuleCollider::SetIsTrigger)
        .Property("sharedMaterial", &CapsuleCollider::SetSharedMaterialName);
}

}  // namespace platform
