/*
 * Builds the engine that the program runs on: first the data side, with the scene builder, types,
 * layers and build list, then the services. PrepareEngine does the first part and can be called
 * alone; ComposeEngine calls it, fills the empty devices with headless ones and adds the
 * subsystems one by one. The order of these calls matters, both among the type lists and among the
 * subsystems.
 */
#include "app/CompositionRoot.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimTypes.h"

#include "game/GameLayers.h"
#include "game/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/nav/RegisterNavTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UITypes.h"

namespace app {

void RegisterPlatformTypes(platform::TypeRegistry& registry) {
    platform::RegisterUITypes(registry);
    platform::RegisterAnimTypes(registry);
    platform::RegisterRenderTypes(registry);
    platform::RegisterModelSceneTypes(registry);
    platform::RegisterInputTypes(registry);
    platform::RegisterAudioTypes(registry);
    platform::RegisterPhysicsTypes(registry);
    platform::RegisterNavTypes(registry);
    platform::RegisterTweenTypes(registry);
}

void RegisterAllTypes(platform::TypeRegistry& registry) {
    RegisterPlatformTypes(registry);
    // Game types come last, so that a base among the platform's types is already known when a type
    // built on it is registered.
    RegisterGameTypes(registry);
    // A type registered before its base is a mistake in the lists above, not bad data.
    VANTAGE_ASSERT(registry.Faults().empty(), "a type is registered before its base type");
}

void PrepareEngine(platform::Engine& engine) {
    engine.SetSceneBuilder(std::make_unique<platform::DataSceneBuilder>());
    RegisterAllTypes(engine.types());
    RegisterGameLayers(engine.layers());
    engine.SetBuildList(GameBuildList());
}

void ComposeEngine(platform::Engine& engine, EngineDevices devices) {
    PrepareEngine(engine);

    // Each device is filled in on its own, so a caller may pass only a renderBackend and still get
    // preferences in memory and headless audio. This must come before the moves below, which hand
    // the devices to their subsystems.
    if (!devices.prefs)
        devices.prefs = platform::PreferenceStore::OpenInMemory();
    if (!devices.renderBackend)
        devices.renderBackend = platform::Renderer::CreateNullBackend();
    if (!devices.audio)
        devices.audio = platform::Audio::OpenDevice(engine, /*headless=*/true);
    // The library is given the registry that PrepareEngine has filled. AddSubsystem returns the
    // library, so the game's assets are registered before the other services are added.
    RegisterGameAssets(engine.AddSubsystem<platform::AssetLibrary>(
        engine.types(), engine.options().assetDir, engine.log()));
    engine.AddSubsystem<platform::PlayerPrefs>(engine, std::move(devices.prefs));
    engine.AddSubsystem<platform::Input>(engine);
    engine.AddSubsystem<platform::PhysicsWorld>(engine);
    engine.AddSubsystem<platform::NavigationWorld>(engine);
    engine.AddSubsystem<platform::EventSystem>(engine);
    engine.AddSubsystem<platform::Renderer>(engine, std::move(devices.renderBackend));
    engine.AddSubsystem<platform::Audio>(engine, std::move(devices.audio));
    engine.AddSubsystem<platform::TweenSystem>(engine);
    engine.AddSubsystem<platform::AnimationSystem>(engine);
    engine.AddSubsystem<platform::ModelLibrary>(engine.log(),
                                                platform::ModelLibrary::DefaultDirectory());
}

void ComposeEngine(platform::Engine& engine) {
    ComposeEngine(engine, EngineDevices{});
}

}  // namespace app
