#pragma once

#include <string>
#include <vector>

namespace platform {
class AssetLibrary;
class TypeRegistry;
}  // namespace platform

// Registers the game's own component types (and enumerations) for scene data. The engine's
// types are registered before them by the composition root (app/CompositionRoot.h).
void RegisterGameTypes(platform::TypeRegistry& registry);
// Registers the game's data asset types with the engine's asset library.
void RegisterGameAssets(platform::AssetLibrary& assets);

// The game's scenes, in build order.
const std::vector<std::string>& GameBuildList();
