/*
 * Scales a box's local size into a Bullet box shape and registers the collider's properties by
 * name.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

void BoxCollider::SetSize(Vector3 value) {
    m_size = value;
    ShapeChanged();
}

void BoxCollider::BuildShape(ShapeData& out, Vector3 s) const {
    // Absolute scale keeps a mirrored object's extents positive: size 2 at scale -3 gives a half
    // extent of 3.
    const Vector3 half =
        Vector3::Scale(m_size, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
    // The floor keeps an axis with zero size or scale from collapsing to zero thickness.
    auto box = std::make_unique<btBoxShape>(
        btVector3(std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)));
    // Bullet's default margin rounds a box's corners by 4 cm; keep small boxes exact.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z, 0.2f})));
    out.shape = std::move(box);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Property("center", &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::SetSize, NotNegative{}, kNotNegative)
        .Property("isTrigger", &BoxCollider::SetIsTrigger)
        .Property("sharedMaterial", &BoxCollider::SetSharedMaterialName);
}

}  // namespace platform
