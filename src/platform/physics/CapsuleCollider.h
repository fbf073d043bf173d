#pragma once

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace platform {

// A capsule: a cylinder with hemispherical ends, along a local axis.
class CapsuleCollider : public Collider {
public:
    // In local units. [Limit: > 0]
    float radius() const { return m_radius; }
    void SetRadius(float value);
    // Total length including both caps, in local units; below 2 * radius it is a sphere.
    float height() const { return m_height; }
    void SetHeight(float value);
    // Axis of the capsule: 0 = X, 1 = Y, 2 = Z. [Limit: 0..2]
    int direction() const { return m_direction; }
    void SetDirection(int value);

    void BuildShape(ShapeData& out, Vector3 lossyScale) const override;
    Quaternion ShapeRotation() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
    float m_radius = 0.5f;
    float m_height = 2;
    int m_direction = 1;
};

}  // namespace platform
