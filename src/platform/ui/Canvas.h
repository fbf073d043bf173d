#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector2.h"

namespace platform {

// The root of a UI tree, drawn over the 3D view. Canvas units are those of the reference
// resolution, scaled to the screen by matching width and height in the given share.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    int sortingOrder = 0;             // higher draws later (on top)

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("sortingOrder", &Canvas::sortingOrder);
    }
};

}  // namespace platform
