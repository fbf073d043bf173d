#pragma once

#include <memory>

namespace platform {
class AudioDevice;
class Engine;
class PreferenceStore;
class RenderBackend;
class TypeRegistry;
}  // namespace platform

namespace app {

// The composition root: the one place that knows every layer of the engine and the game, and
// puts them together. The program, the tests and the fuzz targets all build their engine with
// ComposeEngine, so they run the same services in the same order.

// Registers every engine layer's component types, in this order: UI, animation, rendering,
// on-screen controls, audio, physics, navigation, tweens.
void RegisterPlatformTypes(platform::TypeRegistry& registry);

// The engine's types, then the game's.
void RegisterAllTypes(platform::TypeRegistry& registry);

// The engine's data side without any service: the scene builder, every type, the game's
// object layers and build list. For tests and benchmarks that add services of their own;
// ComposeEngine starts with it.
void PrepareEngine(platform::Engine& engine);

// What differs between the engine of a windowed run, a headless run, a test and a fuzz
// target. An empty member gets the headless stand-in.
struct EngineDevices {
    std::unique_ptr<platform::PreferenceStore> prefs;        // empty: a store in memory
    std::unique_ptr<platform::RenderBackend> renderBackend;  // empty: the null renderer
    std::unique_ptr<platform::AudioDevice> audio;            // empty: silence
};

// Makes `engine` (new, with no subsystems yet) the game's engine: it builds scenes from data,
// knows every type and the game's object layers and build list, and has the services in this
// order (the order they run in each frame): data assets, preferences, input, physics,
// navigation, UI events, rendering, audio, tweens, animation.
// The devices' headers must be included to fill `devices`.
void ComposeEngine(platform::Engine& engine, EngineDevices devices);
// The same with every device headless (tests, fuzz targets).
void ComposeEngine(platform::Engine& engine);

}  // namespace app
