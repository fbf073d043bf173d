#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

// Registers the component and asset types of the game's projectiles, impacts and blasts for scene
// data.
void RegisterImpactTypes(platform::TypeRegistry& registry);
