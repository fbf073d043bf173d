#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"

namespace platform {

// A directional light shining along its object's forward axis. The first enabled one that
// has shadows on casts the frame's shadow map.
class Light : public Behaviour {
public:
    Color color = Color::White();
    float intensity = 1;  // [Limit: >= 0]
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0 = no darkening, 1 = black shadows [Limit: 0..1]
    float shadowDistance = 40;    // metres around the camera that receive shadows [Limit: > 0]

    static void Reflect(TypeBuilder<Light>& t) {
        t.Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("shadows", &Light::shadows)
            .Field("shadowStrength", &Light::shadowStrength)
            .Field("shadowDistance", &Light::shadowDistance);
    }
};

}  // namespace platform
