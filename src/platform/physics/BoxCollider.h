#pragma once

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace platform {

// An oriented box.
class BoxCollider : public Collider {
public:
    // Full edge lengths in local units. [Limit: each > 0]
    Vector3 size() const { return m_size; }
    void SetSize(Vector3 value);

    void BuildShape(ShapeData& out, Vector3 lossyScale) const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    Vector3 m_size = Vector3::One();
};

}  // namespace platform
