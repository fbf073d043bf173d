/*
 * Computes the spot's width from clamped inputs: 90 degrees at 2 metres gives 4 metres.
 */
#include "platform/render/Projector.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Projector::spotSize() const {
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * 3.14159265f / 180.0f;
    return 2 * std::max(distance, 0.0f) * std::tan(fov / 2);
}

}  // namespace platform
