#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DriverLeaks.h"
#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

// A small GL window (320x240, no vsync) and an engine with an empty scene drawing into it,
// for tests that look at the pixels the renderer made. Skipped where no GL context can be had.
// Each test adds its own camera, lights and meshes.
class GLSceneTest : public ::testing::Test {
public:
    DriverLeaksIgnored driverLeaks;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Engine> engine;
    platform::Renderer* renderer = nullptr;

    void SetUp() override {
        std::string error;
        platform::WindowOptions options;
        options.vsync = false;
        options.width = 320;
        options.height = 240;
        window = platform::Window::Create(options, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        auto backend = platform::Renderer::CreateGLBackend(*window, error);
        if (!backend)
            GTEST_SKIP() << "GL renderer unusable: " << error;
        engine = std::make_unique<platform::Engine>();
        engine->CreateEmptyScene("T");
        renderer = &engine->AddSubsystem<platform::Renderer>(*engine, std::move(backend));
        renderer->KeepLastFrame(true);
    }
    void TearDown() override {
        engine.reset();
        window.reset();
    }

    // The main camera's object, tagged, at `position` (looking along +Z unless turned).
    platform::GameObject& MainCamera(platform::Vector3 position) {
        platform::GameObject& cam = engine->CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition(position);
        cam.AddComponent<platform::Camera>()->clearFlags = platform::CameraClearFlags::Skybox;
        return cam;
    }

    // A sun turned by `euler` degrees (60 about X: from high in front of a camera along +Z).
    platform::Light& Sun(platform::Vector3 euler = {60, 0, 0}, bool shadows = false) {
        platform::GameObject& sun = engine->CreateObject("Sun");
        sun.transform().SetRotation(platform::Quaternion::Euler(euler.x, euler.y, euler.z));
        platform::Light& light = *sun.AddComponent<platform::Light>();
        light.shadows = shadows;
        return light;
    }

    // The last frame's colour where the main camera sees `world`.
    platform::Color PixelAt(platform::Vector3 world) {
        const platform::Vector3 s = platform::Camera::main(*engine)->WorldToScreenPoint(world);
        platform::FrameImage image;
        EXPECT_TRUE(renderer->ReadLastFrame(image));
        const size_t i = (static_cast<size_t>(s.y) * static_cast<size_t>(image.width) +
                          static_cast<size_t>(s.x)) *
                         4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, 1};
    }
};
