#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// What a size in data must be (a collider's, a mesh's): a negative size or NaN fails the load.
// Bullet would build a box a body stands trapped in; a mesh would be drawn inside out.
struct NotNegative {
    bool operator()(float v) const { return v >= 0; }
    bool operator()(Vector3 v) const { return v.x >= 0 && v.y >= 0 && v.z >= 0; }
};
inline constexpr const char* kNotNegative = "a shape's size must not be negative";

}  // namespace platform
