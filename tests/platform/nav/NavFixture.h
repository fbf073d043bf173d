/*
 * Gives a navigation test its own engine, floor and cache directory, and keeps the messages the
 * engine logs so the test can search them. A test adds its objects after SetUp, calls Build to
 * make the mesh from the active scene, then Frames to let time pass.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

namespace nav_test {

using namespace platform;

// An engine with a navigation world caching into a fresh directory, and a 20 m floor whose
// top is at y = 0.
class NavFixture : public ::testing::Test {
public:
    // Must stay above nav: members are initialised from the top down, and nav is made from both
    // this path and engine.
    std::filesystem::path cache = MakeTemp();
    Engine engine;
    NavigationWorld& nav = engine.AddSubsystem<NavigationWorld>(engine, cache);
    std::vector<std::string> warnings;

    void SetUp() override {
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            // Errors are kept too, not only warnings.
            if (level != LogLevel::Info)
                warnings.emplace_back(text);
        });
        engine.CreateEmptyScene("Nav");
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(cache, ec);
    }
    GameObject& Box(const std::string& name, Vector3 pos, Vector3 size) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    bool Build() { return nav.Build(*engine.activeScene()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0 / 60);
    }

private:
    static std::filesystem::path MakeTemp() {
        // mkdtemp writes the new name over the X's, so it needs a string it may change.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantage-nav-XXXXXX").string();
        return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                  : std::filesystem::path{};
    }
};

}  // namespace nav_test
