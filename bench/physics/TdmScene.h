#pragma once

// The team-match layout (a 120 m ground with box obstacles) built twice over: as engine
// objects for the wrapped benchmarks and as plain boxes for the _Raw twins.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RawBulletScene.h"

namespace bench_physics {

using platform::Vector3;

struct TdmLayout {
    std::vector<platform::RawBulletScene::Box> boxes;  // [0] is the ground
    std::vector<Vector3> spawns;                       // feet positions, red then blue
    std::vector<Vector3> patrol;
};

inline const TdmLayout& Layout() {
    static const TdmLayout layout = [] {
        TdmLayout l;
        std::ifstream f(std::filesystem::path(__FILE__).parent_path() / "data" / "tdm-layout.json");
        const nlohmann::json j = nlohmann::json::parse(f);
        const auto& g = j["ground"];
        l.boxes.push_back(
            {{0, -g["thickness"].get<float>() / 2, 0},
             {g["size_x"].get<float>(), g["thickness"].get<float>(), g["size_z"].get<float>()}});
        auto v3 = [](const nlohmann::json& a) {
            return Vector3{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
        };
        for (const auto& o : j["obstacles"])
            l.boxes.push_back({v3(o["center"]), v3(o["size"])});
        for (const char* team : {"red", "blue"}) {
            for (const auto& s : j["spawns"][team])
                l.spawns.push_back({s[0].get<float>(), 0, s[1].get<float>()});
        }
        for (const auto& p : j["patrol_points"])
            l.patrol.push_back(v3(p));
        return l;
    }();
    return layout;
}

// The layout as static box colliders in the engine's active scene.
inline void BuildScene(platform::Engine& engine) {
    for (const auto& b : Layout().boxes) {
        platform::GameObject& o = engine.CreateObject("Box");
        o.transform().SetPosition(b.center);
        o.AddComponent<platform::BoxCollider>()->SetSize(b.size);
    }
}

}  // namespace bench_physics
