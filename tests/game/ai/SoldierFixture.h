#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "ai/AIBehaviour.h"
#include "ai/AIFieldOfView.h"
#include "ai/AIHealth.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

// Flat ground with a navigation mesh, the game state, and soldiers made from the real
// templates; targets are small spheres with health on a chosen layer. Stepped at 60 frames a
// second, with the event log kept.
class SoldierFixture : public GameFixture {
protected:
    std::ostringstream events;

    void SetUp() override {
        GameFixture::SetUp();
        engine.events().Attach(events);
    }

    // The ground, the game state in `mode`, and `extra` objects (a JSON list's items), in a
    // scene that replaces the last one; the event log starts empty.
    // With `navSettings` false, `extra` brings the navigation mesh settings of its own.
    void World(const std::string& extra, GAME_MODE mode = GAME_MODE::Assault,
               bool navSettings = true) {
        events.str("");
        const std::string nav =
            navSettings
                ? R"(,{"name": "Nav", "components": [{"type": "NavMeshSettings", "walkableLayers": 1}]})"
                : "";
        const std::string json = R"({"name": "S", "objects": [
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [120, 1, 120]}]})" +
                                 nav + (extra.empty() ? "" : ",\n" + extra) + "]}";
        ASSERT_TRUE(engine.LoadSceneFromJson(json, "soldier-test.json")) << errors;
        game().GameMode = mode;
        Frames(1);
        ASSERT_EQ(errors, "");
    }

    // A soldier object of `team` (the template of that side) at `position`, turned `yaw`
    // degrees, with its own overrides of AIBehaviour fields (a JSON object's items).
    static std::string Soldier(const std::string& name, float x, float z, float yaw = 0,
                               const std::string& behaviour = "",
                               const std::string& team = "RedSoldier") {
        return R"({"name": ")" + name + R"(", "template": "soldiers/)" + team +
               R"(", "position": [)" + Num(x) + ", 0, " + Num(z) + R"(], "rotation": [0, )" +
               Num(yaw) + R"(, 0])" +
               (behaviour.empty()
                    ? std::string()
                    : R"(, "components": [{"type": "AIBehaviour", )" + behaviour + "}]") +
               "}";
    }

    // A target: a sphere of `radius` with health, on `layer`, centred at (x, y, z).
    static std::string Target(const std::string& name, float x, float y, float z,
                              const std::string& layer = "Player", float radius = 0.1f) {
        return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": [)" +
               Num(x) + ", " + Num(y) + ", " + Num(z) +
               R"(], "components": [{"type": "SphereCollider", "radius": )" + Num(radius) +
               R"(}, {"type": "AIHealth", "health": 100}]})";
    }

    static std::string Wall(float x, float z, float width) {
        return R"({"name": "Wall", "position": [)" + Num(x) + ", 1, " + Num(z) +
               R"(], "components": [{"type": "BoxCollider", "size": [)" + Num(width) +
               ", 2, 0.4]}]}";
    }

    static std::string Num(float v) {
        std::ostringstream s;
        s.precision(9);
        s << v;
        return s.str();
    }

    Kestrune::AI::AIBehaviour& behaviour(const std::string& name) {
        return *Object(name).GetComponent<Kestrune::AI::AIBehaviour>();
    }
    Kestrune::AI::AIFieldOfView& sight(const std::string& name) {
        return *Object(name).GetComponent<Kestrune::AI::AIFieldOfView>();
    }
    Kestrune::AI::AIHealth& health(const std::string& name) {
        return *Object(name).GetComponent<Kestrune::AI::AIHealth>();
    }
    platform::NavMeshAgent& agent(const std::string& name) {
        return *Object(name).GetComponent<platform::NavMeshAgent>();
    }
    platform::GameObject& Object(const std::string& name) {
        platform::GameObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    float Yaw(const std::string& name) { return Object(name).transform().eulerAngles().y; }

    // The logged events of kind `ev`, in order.
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        std::istringstream lines(events.str());
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json e = nlohmann::json::parse(line);
            if (e["ev"] == ev)
                out.push_back(std::move(e));
        }
        return out;
    }

    int Count(const std::string& needle) const {
        int n = 0;
        const std::string all = events.str();
        for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
            ++n;
        return n;
    }
};
