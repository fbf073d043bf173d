#pragma once

#include <cstdint>

namespace platform {

// Whether a physics query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as PhysicsWorld::queriesHitTriggers says
    Ignore,     // never
    Collide,    // always
};

// Layer masks for queries: bit n selects layer n.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast" (layer 2).
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

}  // namespace platform
