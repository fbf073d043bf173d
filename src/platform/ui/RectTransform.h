#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector2.h"

namespace platform {

// Layout of a UI element inside its parent's rectangle, in canvas units (the canvas reference
// resolution). The anchored position is the object's Transform local position (x, y): moving
// the transform moves the element, so tweens of the local position slide screens.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  // in parent rect fractions [Limit: 0..1]
    Vector2 anchorMax{0.5f, 0.5f};  // [Limit: 0..1, >= anchorMin]
    Vector2 pivot{0.5f, 0.5f};      // in own rect fractions
    Vector2 sizeDelta{100, 100};    // size minus the anchors' span, in canvas units

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Property("anchoredPosition", &RectTransform::SetAnchoredPosition);
    }
};

}  // namespace platform
