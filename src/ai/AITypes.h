#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

// Registers the component and asset types of the game's soldiers (behaviour, sight, patrols,
// attack, health, spawning) for scene data.
void RegisterAITypes(platform::TypeRegistry& registry);
