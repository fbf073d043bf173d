#pragma once

#include <optional>

#include "platform/math/Vector2.h"
#include "platform/ui/SliderDirection.h"

namespace platform {

class GameObject;
class RectTransform;

// Geometry shared by sliders and scroll bars: where along the element a pointer is, and how
// a fill or handle is anchored to a span of it.
class SliderTrack {
public:
    // Fraction 0..1 along `direction` of `screenPoint` over the element's screen rect;
    // nullopt when the element is not under a canvas.
    static std::optional<float> FractionAt(const GameObject& element, SliderDirection direction,
                                           Vector2 screenPoint);
    // Anchors `rect` to span [from, to] (fractions) along `direction`, across all of the
    // other axis. Does nothing for a null rect.
    static void PlaceFill(RectTransform* rect, SliderDirection direction, float from, float to);
};

}  // namespace platform
