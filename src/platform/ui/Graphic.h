#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"

namespace platform {

// Something drawn on a canvas: a colour, and whether pointer events stop at it.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace platform
