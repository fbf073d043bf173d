#pragma once

// A seedable random source. Each owner keeps its own, so one seed replays one run: the
// sequence depends only on the seed and the calls made, the same on every platform.

#include <cstdint>
#include <random>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    /// Restarts the sequence from `seed`.
    void Seed(uint32_t seed) { engine_.seed(seed); }

    /// Uniform in [0, 1], both ends included.
    float value();
    /// Uniform in [min, max], both ends included (min > max works the same way round).
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty. If
    /// maxExclusive < min, the result is in (maxExclusive, min].
    int Range(int min, int maxExclusive);
    /// Uniform point in the disc of radius 1.
    Vector2 insideUnitCircle();
    /// Uniform point in the ball of radius 1.
    Vector3 insideUnitSphere();
    /// Uniform point on the sphere of radius 1 (a random direction).
    Vector3 onUnitSphere();

private:
    // Raw 32-bit draws, mapped by hand: the standard distributions differ between
    // standard libraries and would break replays across platforms.
    std::mt19937 engine_;
};

}  // namespace platform
