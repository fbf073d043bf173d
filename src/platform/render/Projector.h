#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"

namespace platform {

// Throws a sprite (a blob shadow, a scope glint, a flashlight spot) along the object's forward
// axis onto a surface `distance` metres away. The spot's width there follows fieldOfView:
// 2 * distance * tan(fieldOfView / 2), so narrowing the field of view shrinks it.
class Projector : public Behaviour {
public:
    float fieldOfView = 30;  // degrees [Limit: (0, 180)]
    float distance = 2;      // metres to the surface [Limit: > 0]
    std::string sprite = "circle";
    Color color{0, 0, 0, 0.5f};

    // Width of the projected spot, in metres.
    float spotSize() const;

    static void Reflect(TypeBuilder<Projector>& t) {
        t.Field("fieldOfView", &Projector::fieldOfView)
            .Field("distance", &Projector::distance)
            .Field("sprite", &Projector::sprite)
            .Field("color", &Projector::color);
    }
};

}  // namespace platform
