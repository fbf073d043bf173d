/*
 * Works out where the two ends of an off-mesh link lie, each end on its own, so one may follow a
 * transform while the other stays a fixed point, and reflects the link's fields by name.
 */
#include "platform/nav/OffMeshLink.h"

#include "platform/core/Transform.h"

namespace platform {

Vector3 OffMeshLink::start() const {
    return startTransform ? startTransform->position() : startPoint;
}

Vector3 OffMeshLink::end() const {
    return endTransform ? endTransform->position() : endPoint;
}

void OffMeshLink::Reflect(TypeBuilder<OffMeshLink>& t) {
    t.Field("startTransform", &OffMeshLink::startTransform)
        .Field("endTransform", &OffMeshLink::endTransform)
        .Field("startPoint", &OffMeshLink::startPoint)
        .Field("endPoint", &OffMeshLink::endPoint)
        .Field("biDirectional", &OffMeshLink::biDirectional)
        .Field("radius", &OffMeshLink::radius);
}

}  // namespace platform
