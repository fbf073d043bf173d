#pragma once

namespace platform {
class AssetLibrary;
class TypeRegistry;
}  // namespace platform

// Registers the component types of the game's projectiles, impacts and blasts for scene data.
void RegisterImpactTypes(platform::TypeRegistry& registry);
// Registers their data assets ("RayBullet") with the engine's asset library.
void RegisterImpactAssets(platform::AssetLibrary& assets);
