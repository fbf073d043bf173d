/*
 * Reads and writes the anchored position through the Transform's local x and y, keeping no copy;
 * writes leave z alone.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"

namespace platform {

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    return Vector2{p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = transform().localPosition();
    transform().SetLocalPosition(Vector3{p.x, p.y, old.z});
}

}  // namespace platform
