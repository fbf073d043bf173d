#pragma once

namespace platform {
class Engine;
class TypeRegistry;
}  // namespace platform

// Registers every component type scene data can name: the engine's own (rendering, UI,
// physics, navigation, tweens) and the game's.
void RegisterGameTypes(platform::TypeRegistry& registry);

// Everything an engine needs before it can load the game's scenes: the types and the game's
// object layers.
void RegisterGame(platform::Engine& engine);
