#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"

namespace platform {

// A scene's ambient light, fog and sky gradient. The one enabled most recently counts (so a
// level's place, built into a scene that has its own, wins while it is active); when it is
// disabled or destroyed the one enabled before it counts again. Without one the renderer uses
// these defaults.
class RenderSettings : public Behaviour {
public:
    Color ambientLight{0.35f, 0.38f, 0.45f, 1};
    bool fog = true;
    Color fogColor{0.62f, 0.70f, 0.80f, 1};
    float fogStart = 30;  // metres [Limit: >= 0]
    float fogEnd = 160;   // metres [Limit: > fogStart]
    Color skyTopColor{0.22f, 0.42f, 0.78f, 1};
    Color skyHorizonColor{0.70f, 0.80f, 0.92f, 1};
    Color skyGroundColor{0.30f, 0.28f, 0.25f, 1};

    static void Reflect(TypeBuilder<RenderSettings>& t) {
        t.Field("ambientLight", &RenderSettings::ambientLight)
            .Field("fog", &RenderSettings::fog)
            .Field("fogColor", &RenderSettings::fogColor)
            .Field("fogStart", &RenderSettings::fogStart)
            .Field("fogEnd", &RenderSettings::fogEnd)
            .Field("skyTopColor", &RenderSettings::skyTopColor)
            .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
            .Field("skyGroundColor", &RenderSettings::skyGroundColor);
    }
};

}  // namespace platform
