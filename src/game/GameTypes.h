#pragma once

namespace platform {
class TypeRegistry;
}

// Registers every component type of the game (and the engine's own) so scene data can name
// them.
void RegisterGameTypes(platform::TypeRegistry& registry);
