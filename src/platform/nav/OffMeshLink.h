#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {

class Transform;

// A connection the mesh cannot see (a ladder, a jump down, a drop): agents may path from its
// start to its end (and back when bidirectional). Read when the navigation mesh is built.
class OffMeshLink : public Component {
public:
    // End points: the transforms' positions when set, else the points (world, metres).
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    Vector3 startPoint;
    Vector3 endPoint;
    bool biDirectional = true;
    // How far from the mesh an end may be and still connect, in metres. [Limit: > 0]
    float radius = 0.5f;

    Vector3 start() const;
    Vector3 end() const;

    static void Reflect(TypeBuilder<OffMeshLink>& t);
};

}  // namespace platform
