#pragma once

#include <string>

#include "ImpactFixture.h"
#include "WeaponsFixture.h"
#include "game/GameManager.h"
#include "platform/render/Camera.h"
#include "weapons/Grenade.h"
#include "weapons/WeaponAnimationSystem.h"
#include "weapons/WeaponAttackSystem.h"

// The player with its weapons on flat ground, facing +z, and things to shoot at in front of it.
class AttackFixture : public WeaponsFixture {
protected:
    static constexpr int kFireKey = 323;   // Mouse0
    static constexpr int kSightKey = 324;  // Mouse1

    void SetUp() override {
        WeaponsFixture::SetUp();
        engine.types().Register<TestHealth>("TestHealth");
    }

    // The player and `extra` objects (each with a leading comma); auto-fire off unless asked.
    void Range(const std::string& extra = "", bool autoFire = false) {
        if (GameManager* kept = GameManager::Instance()) {  // from an earlier scene of the test
            kept->Fire = false;
            kept->gameStatus = GAME_STATUS::BEGIN;
        }
        World("", extra);
        game().AutoFire = autoFire;
        game().Fire = false;
        if (autoFire)
            game().gameStatus = GAME_STATUS::GAME_PLAY;
    }
    // A 1 m box at eye height `z` metres ahead, tagged `tag`, with a TestHealth.
    static std::string Target(const std::string& name, const std::string& tag, float z) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [0, 1.7, )" +
               std::to_string(z) +
               R"(], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TestHealth"}]})";
    }

    Kestrune::WeaponAttackSystem& Attack(const std::string& weapon = "AssaultRifle") {
        return *inventory().fpsCamera->Find(weapon)->GetComponent<Kestrune::WeaponAttackSystem>();
    }
    Kestrune::WeaponAnimationSystem& Animation(const std::string& weapon = "AssaultRifle") {
        return *inventory()
                    .fpsCamera->Find(weapon)
                    ->GetComponent<Kestrune::WeaponAnimationSystem>();
    }
    TestHealth& HealthOf(const std::string& name) {
        return *engine.Find(name)->GetComponent<TestHealth>();
    }
    // Takes out `weapon` and waits for the switch and its top-up.
    void Hold(const std::string& weapon) {
        inventory().SelectWeapon(Asset(weapon));
        Seconds(0.8);
    }
    void Trigger(bool down) { input->QueueKey(kFireKey, down); }
    // Holds the trigger for `seconds` and returns the shots fired meanwhile.
    int HoldFire(double seconds, const std::string& weapon = "AssaultRifle") {
        const int before = Attack(weapon).shotsFired();
        Trigger(true);
        Seconds(seconds);
        Trigger(false);
        Frames(1);
        return Attack(weapon).shotsFired() - before;
    }
    // One shot, then the trigger released until the cool-down is over.
    void Shoot() {
        Trigger(true);
        Frames(2);  // the key reads down from the next frame
        Trigger(false);
        Seconds(1.0);
    }
};
