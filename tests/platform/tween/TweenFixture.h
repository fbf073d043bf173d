#pragma once

// A scene with one object and the tween system, driven in frames of fixed length.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    std::vector<std::string> warnings;  // before the engine: its teardown may still log
    platform::Engine engine;
    platform::TweenSystem* tweens = nullptr;
    platform::GameObject* obj = nullptr;

    void SetUp() override {
        engine.CreateEmptyScene("T");
        tweens = &platform::TweenSystem::Of(engine);
        obj = &engine.CreateObject("Mover");
        engine.log().AddSink([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Warning)
                warnings.emplace_back(text);
        });
    }

    void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
    int64_t frame() const { return engine.time().frameCount; }
};

}  // namespace tween_test
