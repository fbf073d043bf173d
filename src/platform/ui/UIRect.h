#pragma once

#include "platform/math/Vector2.h"

namespace platform {

// An axis-aligned rectangle: its lower-left corner and size (screen pixels with the origin at
// the bottom-left, or canvas units, as the caller says).
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace platform
