/*
 * Builds small scenes from JSON text for bullet and blast tests and measures what a hit does. A
 * test composes objects with Box, loads them with Scene, loads a bullet asset and fires it, then
 * reads the damage from TestHealth and the effects from the event log through Count. Scene empties
 * the log after loading, so it has to come before the shots that are to be counted.
 */
#pragma once

#include <sstream>
#include <string>

#include "../GameFixture.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetLibrary.h"
#include "platform/render/EffectPool.h"
#include "platform/render/ParticleSystem.h"
#include "player/IHealth.h"
#include "weapons/RayBullet.h"

// A damageable thing for the blasts and bullets to hurt: it counts every hit.
class TestHealth : public platform::Behaviour, public Kestrune::IHealth {
public:
    int health = 100;
    int hits = 0;
    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return 100; }
    void SetMaxHealth(int) override {}
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int damage) override {
        // The health is not clamped, so lost() keeps the full sum past death: two hits of 70 leave
        // -40 and a loss of 140.
        health -= damage;
        ++hits;
    }
    int lost() const { return 100 - health; }
};

// The game's engine on a scene built from the objects given (a flat ground is always there),
// with the event log captured and the game's bullets, templates and effects.
class ImpactFixture : public GameFixture {
protected:
    std::ostringstream events;

    void SetUp() override {
        GameFixture::SetUp();
        // Registered before a scene is loaded, so that the type name in the JSON text can be
        // resolved.
        engine.types().Register<TestHealth>("TestHealth");
        engine.events().Attach(events);
    }

    void Scene(const std::string& objects) {
        // The ground is 1 m thick and centred at -0.5, which puts its top at height 0. The objects
        // are passed without a leading comma, as it is added here.
        const std::string json = R"({"name": "Impacts", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "size": [200, 1, 200]}]})" +
                                 (objects.empty() ? "" : ", " + objects) + "]}";
        ASSERT_TRUE(engine.LoadSceneFromJson(json, "impacts-test.json")) << errors;
        Frames(1);
        // Drops what loading and the first frame logged, so Count sees the test's own events.
        events.str("");
    }

    // A box of `material` ("" = none) at `pos`, `size` metres, with a TestHealth when asked.
    static std::string Box(const std::string& name, const std::string& pos,
                           const std::string& material = "", bool health = false,
                           const std::string& size = "[1, 1, 1]", const std::string& extra = "") {
        // Position and size are JSON arrays given as text. Extra components go in last and must
        // bring their own leading comma.
        return R"({"name": ")" + name + R"(", "position": )" + pos +
               R"(, "components": [{"type": "BoxCollider", "size": )" + size +
               (material.empty() ? "" : R"(, "sharedMaterial": ")" + material + "\"") + "}" +
               (health ? R"(, {"type": "TestHealth"})" : "") + extra + "]}";
    }

    platform::GameObject& Object(const std::string& name) {
        platform::GameObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    TestHealth& HealthOf(const std::string& name) {
        return *Object(name).GetComponent<TestHealth>();
    }

    const Kestrune::RayBullet& Bullet(const std::string& path) {
        auto ref = engine.GetSubsystem<platform::AssetLibrary>()->Load<Kestrune::RayBullet>(path);
        // Holds the asset after the local reference is gone, one bullet at a time: the next call
        // replaces it.
        m_kept = ref;
        return *ref;
    }

    int Fire(const Kestrune::RayBullet& bullet, platform::Vector3 from, platform::Vector3 dir) {
        Kestrune::RayShot shot;
        shot.origin = from;
        shot.direction = dir;
        return bullet.Fire(engine, shot);
    }

    platform::EffectPool& pool() { return platform::EffectPool::Of(engine); }

    int Count(const std::string& needle) const {
        int n = 0;
        const std::string all = events.str();
        // The search moves on by one character, so overlapping matches count separately.
        for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
            ++n;
        return n;
    }

private:
    platform::AssetRef<Kestrune::RayBullet> m_kept;
};
