#pragma once

#include <string_view>

#include "platform/math/Vector3.h"

namespace platform {
class Engine;
}

namespace Kestrune {

// A pooled copy of the explosion effect template `effect` at `at`, its particles and its bang
// started (a pooled copy taken back plays them again). Nothing for an empty name or a template
// that cannot be built (the pool logs why). Shared by grenades, barrels and rockets.
void PlayExplosionEffect(platform::Engine& engine, std::string_view effect, platform::Vector3 at);

}  // namespace Kestrune
