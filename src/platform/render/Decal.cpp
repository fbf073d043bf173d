/*
 * Computes a decal's opacity from its age and supplies the frame time that ages it.
 */
#include "platform/render/Decal.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

float Decal::engineDelta() const {
    return engine().time().deltaTime;
}

float Decal::fade() const {
    if (lifetime <= 0)
        return 1;
    const float left = lifetime - m_age;
    if (left <= 0)
        return 0;
    // With lifetime 5, fadeTime 2 and age 4 this gives 0.5.
    return fadeTime <= 0 ? 1 : std::clamp(left / fadeTime, 0.0f, 1.0f);
}

}  // namespace platform
