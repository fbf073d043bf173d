#pragma once

#include <cstdint>

namespace platform {

// The engine clock, read by every component through Engine::time(). Game time advances by the
// unscaled frame time multiplied by timeScale; it is kept as integer microsecond ticks so that
// waits land on the same frame in every run.
struct Time {
    double time = 0;          // game seconds since start; the fixed-step time inside FixedUpdate
    double unscaledTime = 0;  // seconds since start, ignoring timeScale
    double fixedTime = 0;     // game seconds at the start of the last fixed step
    float deltaTime = 0;      // game seconds of this frame (fixedDeltaTime inside FixedUpdate)
    float unscaledDeltaTime = 0;           // seconds of this frame, ignoring timeScale
    float fixedDeltaTime = 0.02f;          // seconds per physics step [Limit: > 0]
    float timeScale = 1;                   // [Limit: >= 0]; 0 stops game time and every fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this many game seconds
    int64_t frameCount =
        0;  // number of the current frame (1 = first); between frames, the last one
    bool inFixedTimeStep = false;

    int64_t timeTicks = 0;      // game time in microseconds
    int64_t unscaledTicks = 0;  // unscaled time in microseconds
};

}  // namespace platform
