#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../GameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "weapons/AmmoPickup.h"
#include "weapons/WeaponReloadSystem.h"

namespace {

// A real Assault mission's player (rifle, pistol, grenade and knife carried; the other guns'
// objects exist but are not in the slots) and an ammunition box put on him.
class AmmoPickupTest : public GameFixture {
protected:
    std::ostringstream events;

    void SetUp() override {
        GameFixture::SetUp();
        StartMission(GAME_MODE::Assault, 1);
        engine.events().Attach(events);
    }

    platform::Transform& player() { return engine.FindWithTag("Player")->transform(); }

    Kestrune::WeaponReloadSystem& Gun(const std::string& name) {
        for (auto* reload : engine.FindObjectsOfType<Kestrune::WeaponReloadSystem>(true)) {
            if (reload->gameObject().name() == name)
                return *reload;
        }
        ADD_FAILURE() << "no weapon object " << name;
        static Kestrune::WeaponReloadSystem none;
        return none;
    }

    platform::GameObject* DropBoxOnPlayer() {
        const platform::Vector3 feet = player().position() - platform::Vector3{0, 0.8f, 0};
        return engine.Instantiate("pickups/AmmoBox", feet, platform::Quaternion::Identity());
    }
};

TEST_F(AmmoPickupTest, GivesEachCarriedGunAMagazineUpToItsCapAndGoes) {
    const struct {
        const char* gun;
        int before, after;
    } cases[] = {
        {"AssaultRifle", 0, 30},  // one magazine
        {"Pistol", 90, 96},       // only up to the cap of 96
        {"Grenade", 5, 5},        // already at its cap
        {"SubmachineGun", 0, 0},  // not carried in this mission
    };
    for (const auto& c : cases)
        Gun(c.gun).clipCount = c.before;
    platform::Ref<platform::GameObject> box = DropBoxOnPlayer();
    ASSERT_TRUE(box) << errors;
    Frames(3);
    for (const auto& c : cases)
        EXPECT_EQ(Gun(c.gun).ClipCount(), c.after) << c.gun;
    EXPECT_TRUE(!box || box->isDestroyPending()) << "a box that gave rounds goes";
    EXPECT_NE(events.str().find(R"("given":{"Assault Rifle":30,"Pistol":6})"), std::string::npos)
        << events.str();
}

TEST_F(AmmoPickupTest, AFullPlayerLeavesItUntilAGunHasRoom) {
    for (const char* gun : {"AssaultRifle", "Pistol", "Grenade"})
        Gun(gun).clipCount = Gun(gun).MaxClipCount();
    platform::Ref<platform::GameObject> box = DropBoxOnPlayer();
    ASSERT_TRUE(box) << errors;
    Frames(5);
    ASSERT_TRUE(box && !box->isDestroyPending()) << "nothing to give: the box stays";
    EXPECT_EQ(events.str().find(R"("ev":"ammo")"), std::string::npos);
    // Still standing in it, the player fires a few rounds off the reserve: now it is taken.
    Gun("AssaultRifle").clipCount -= 4;
    Frames(3);
    EXPECT_TRUE(!box || box->isDestroyPending());
    EXPECT_EQ(Gun("AssaultRifle").ClipCount(), Gun("AssaultRifle").MaxClipCount());
}

}  // namespace
