/*
 * Gives the player tests a small scene built from JSON and short ways to drive and observe the
 * player in it. SetUp fetches the input system and attaches the event stream; World then loads the
 * scene, and the lookups and SpeedWith need a scene with a player in it. Input goes in as virtual
 * axes and queued keys, and results come out as positions, component state or the event text that
 * Count searches.
 */
#pragma once

#include <sstream>
#include <string>

#include "../GameFixture.h"
#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/PlayerHealth.h"

// The player template on flat ground (optionally of a material), with input actions, stepped at
// 60 frames a second. Extra objects can be put in the scene.
class PlayerFixture : public GameFixture {
protected:
    platform::Input* input = nullptr;
    std::ostringstream events;

    void SetUp() override {
        GameFixture::SetUp();
        input = engine.GetSubsystem<platform::Input>();
        engine.events().Attach(events);
    }

    // Both optional parts are pasted into the JSON as text, and extra has to begin with a comma
    // because it follows the player's object. The ground box is 1 high and centred at -0.5, so its
    // top is at 0, and it reaches 50 m each way.
    void World(const std::string& groundMaterial = "", const std::string& extra = "",
               const std::string& playerAt = "[0, 1.0, 0]") {
        const std::string material =
            groundMaterial.empty() ? "" : R"(, "sharedMaterial": ")" + groundMaterial + "\"";
        const std::string json = R"({"name": "P", "objects": [
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "InputManager", "components": [{"type": "InputManager"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100])" +
                                 material + R"(}]},
            {"id": "player", "template": "Player", "position": )" +
                                 playerAt + "}" + extra + "]}";
        ASSERT_TRUE(engine.LoadSceneFromJson(json, "player-test.json")) << errors;
        Frames(30);  // settle on the ground
        // Drops what loading and settling recorded, so Count sees the test's own events.
        events.str("");
    }

    // Looked up anew at each call, so it still fits after a scene change; the scene must hold a
    // Player.
    Kestrune::FPController& controller() {
        return *engine.Find("Player")->GetComponent<Kestrune::FPController>();
    }
    Kestrune::PlayerHealth& health() {
        return *engine.Find("Player")->GetComponent<Kestrune::PlayerHealth>();
    }
    platform::Transform& player() { return engine.Find("Player")->transform(); }

    // Horizontal speed over `seconds` with the axes held.
    float SpeedWith(float horizontal, float vertical, bool sprint, bool aim = false,
                    double seconds = 1) {
        input->SetVirtualAxis("Horizontal", horizontal);
        input->SetVirtualAxis("Vertical", vertical);
        input->QueueKey(304, sprint);
        input->QueueKey(324, aim);
        Frames(10);  // the first steps after a change accelerate nothing, but let input settle
        const platform::Vector3 from = player().position();
        Seconds(seconds);
        const platform::Vector3 to = player().position();
        input->SetVirtualAxis("Horizontal", 0);
        input->SetVirtualAxis("Vertical", 0);
        input->QueueKey(304, false);
        input->QueueKey(324, false);
        Frames(5);
        platform::Vector3 d = to - from;
        // Height is left out. The result is the straight distance between the two points over the
        // time, so a path that turns back reads slower than it was.
        d.y = 0;
        return d.magnitude() / static_cast<float>(seconds);
    }

    int Count(const std::string& needle) const {
        int n = 0;
        const std::string all = events.str();
        for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
            ++n;
        return n;
    }
};
