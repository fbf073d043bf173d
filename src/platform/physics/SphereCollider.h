#pragma once

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace platform {

// A sphere; under non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    // In local units. [Limit: > 0]
    float radius() const { return m_radius; }
    void SetRadius(float value);

    void BuildShape(ShapeData& out, Vector3 lossyScale) const override;

    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    float m_radius = 0.5f;
};

}  // namespace platform
