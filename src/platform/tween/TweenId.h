#pragma once

#include <cstdint>

namespace platform {

// Names one tween of a TweenSystem. Ids are never reused while the program runs, so an id
// kept after its tween ended (or was cancelled) names nothing: cancelling it does nothing.
// The default id names no tween.
struct TweenId {
    uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(TweenId a, TweenId b) { return a.value == b.value; }
};

}  // namespace platform
