#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

// Registers the component and asset types of the game's armory and advertising for scene data.
void RegisterStoreTypes(platform::TypeRegistry& registry);
