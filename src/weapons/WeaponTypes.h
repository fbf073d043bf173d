#pragma once

namespace platform {
class AssetLibrary;
class TypeRegistry;
}  // namespace platform

// Registers the component and asset types of the game's weapons (inventory, reloads, projectiles,
// impacts, attack, HUD) for scene data.
void RegisterWeaponTypes(platform::TypeRegistry& registry);

// Registers the weapons' data assets ("Weapon") for files under assets/data/.
void RegisterWeaponAssets(platform::AssetLibrary& assets);
