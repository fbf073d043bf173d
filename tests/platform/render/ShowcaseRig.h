#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DriverLeaks.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UITypes.h"
#include "platform/window/Window.h"

// The showcase scene (or another scene's text) rendered offscreen on a GL 3.3 or GLES 3.0
// context, with the services it needs (input, UI events, animation, the build's models).
// Every log line fails the test.
struct ShowcaseRig {
    DriverLeaksIgnored driverLeaks;  // first: it outlives the window and the engine
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Engine> engine;
    platform::Renderer* renderer = nullptr;
    platform::FrameImage image;

    ~ShowcaseRig() {
        engine.reset();
        window.reset();
    }

    static std::string SceneText() {
        std::ifstream f(std::filesystem::path(VANTAGE_ASSET_DIR) / "scenes" / "Showcase.json");
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Opens the context and loads the scene; "" when ready, else why GL is not available here.
    std::string Open(bool gles, int width = 1280, int height = 720,
                     const std::string& scene = SceneText()) {
        using namespace platform;
        std::string error;
        WindowOptions options;
        options.vsync = false;
        options.gles = gles;
        options.width = width;
        options.height = height;
        window = Window::Create(options, error);
        if (!window)
            return "no GL context here: " + error;
        auto backend = Renderer::CreateGLBackend(*window, error);
        if (!backend)
            return "GL renderer unusable: " + error;
        engine = std::make_unique<Engine>();
        engine->log().AddSink([](LogLevel, std::string_view text) { ADD_FAILURE() << text; });
        engine->SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterUITypes(engine->types());
        RegisterAnimTypes(engine->types());
        RegisterRenderTypes(engine->types());
        RegisterModelSceneTypes(engine->types());
        RegisterInputTypes(engine->types());
        RegisterAudioTypes(engine->types());
        engine->AddSubsystem<Input>(*engine);
        engine->AddSubsystem<EventSystem>(*engine);
        renderer = &engine->AddSubsystem<Renderer>(*engine, std::move(backend));
        renderer->KeepLastFrame(true);
        engine->AddSubsystem<AnimationSystem>(*engine);
        engine->AddSubsystem<ModelLibrary>(engine->log(), VANTAGE_MODEL_DIR);
        EXPECT_TRUE(engine->LoadSceneFromJson(scene, "Showcase.json"));
        return "";
    }
    // Steps the engine `frames` frames of 1/60 s and reads the last one's pixels.
    void Render(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->Step(1.0 / 60);
        EXPECT_TRUE(renderer->ReadLastFrame(image));
    }
};
