#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Vector2.h"

namespace platform {

// One line of a scripted input file.
struct ScriptedInputEvent {
    enum class Kind { Key, Axis, Button, Pointer, Click };
    Kind kind = Kind::Key;
    bool byFrame = false;  // due at `frame` rather than at `at`
    double at = 0;         // unscaled seconds since start [Limit: >= 0]
    int64_t frame = 0;     // frame number (1 = first) [Limit: >= 0]
    int key = 0;           // Key: engine key code
    std::string name;      // Axis/Button name; Click object path
    bool down = false;     // Key, Button, Pointer (with hasDown)
    bool hasDown = false;  // Pointer: false = a move only
    float value = 0;       // Axis
    Vector2 position;      // Pointer: pixels, origin bottom-left
    int line = 0;          // 1-based line in the file
};

}  // namespace platform
