#pragma once

#include <cstdint>

namespace platform {

// How a tween repeats once it reaches its end value.
enum class LoopType : uint8_t {
    None,      // plays once; the loop count is ignored
    Loop,      // restarts from the start value; one count = one play
    PingPong,  // plays forwards then backwards; one count = there and back
};

}  // namespace platform
