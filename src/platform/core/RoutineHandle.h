#pragma once

#include <cstdint>

namespace platform {

// Names one started routine. A handle whose routine has finished or been stopped is stale: the
// salt no longer matches and stopping it does nothing.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t salt = 0;
    explicit operator bool() const { return salt != 0; }
};

}  // namespace platform
