#include "platform/math/Random.h"

namespace platform {

float Random::value() {
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) {
        return min;
    }
    const int64_t low = min < maxExclusive ? min : static_cast<int64_t>(maxExclusive) + 1;
    const uint64_t span = static_cast<uint64_t>(min < maxExclusive ? maxExclusive - int64_t{min}
                                                                   : min - int64_t{maxExclusive});
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias toward low
    // values (what bias remains is below 2^-32 per value).
    const uint64_t offset = (static_cast<uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(low + static_cast<int64_t>(offset));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        // Points near the centre have no reliable direction.
        if (p.sqrMagnitude() > 1e-4f) {
            return p.normalized();
        }
    }
}

}  // namespace platform
