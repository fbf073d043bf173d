#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

// Registers the component and asset types of the game's weapons (inventory, reloads, projectiles,
// impacts, attack, HUD) for scene data.
void RegisterWeaponTypes(platform::TypeRegistry& registry);
