#pragma once

#include "platform/math/Vector2.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

// One transition of a pointer, in screen pixels with the origin at the bottom-left.
// pointerId 0 is the mouse; fingers are 1 and up.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    PointerPhase phase = PointerPhase::Move;
};

}  // namespace platform
