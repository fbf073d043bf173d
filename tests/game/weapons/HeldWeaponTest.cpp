// The weapons under the first-person camera are the generated arms holding the gun's model:
// the arms' animator plays the family's controller over both, the muzzle rides the gun's bone,
// and the pick-ups show the same model.

#include <functional>

#include "AttackFixture.h"
#include "platform/anim/Animator.h"
#include "platform/modelscene/HeldModel.h"
#include "platform/modelscene/ModelInstance.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using platform::Animator;
using platform::Transform;
using platform::Vector3;

Transform* FindBelow(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name)
        return &t;
    for (Transform* child : t.children()) {
        if (Transform* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

class HeldWeaponTest : public AttackFixture {
protected:
    static constexpr int kReloadKey = 114;  // R
    Transform& Weapon(const std::string& name) { return *inventory().fpsCamera->Find(name); }
    Animator& Arms(const std::string& name) {
        return *Weapon(name).gameObject().GetComponentInChildren<Animator>();
    }
    std::string ArmsState(const std::string& name) {
        return std::string(Arms(name).GetCurrentAnimatorStateInfo(0).name);
    }
    // The gun model's "Muzzle" bone.
    Transform& MuzzleBone(const std::string& name) {
        Transform* gun = FindBelow(Weapon(name), "GunModel");
        return *FindBelow(*gun, "Muzzle");
    }
    Transform& Flash(const std::string& name) { return *FindBelow(Weapon(name), "MuzzleFlash"); }
};

TEST_F(HeldWeaponTest, EachHeldWeaponIsTheArmsHoldingItsModel) {
    Range();
    for (const char* name : {"Pistol", "SubmachineGun", "AssaultRifle", "Shotgun",
                             "LightMachineGun", "Grenade", "Knife"}) {
        SCOPED_TRACE(name);
        Hold(name);
        Transform* gun = FindBelow(Weapon(name), "GunModel");
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(gun->gameObject().GetComponent<platform::HeldModel>()->held());
        EXPECT_EQ(gun->parent()->gameObject().name(), "WeaponHand");
        EXPECT_EQ(gun->gameObject().GetComponent<Animator>(), nullptr)
            << "the arms' animator poses the gun";
        EXPECT_TRUE(gun->gameObject().GetComponent<platform::ModelInstance>()->shown());
        EXPECT_NE(Arms(name).controller(), nullptr);
    }
    EXPECT_EQ(errors, "");
    EXPECT_EQ(warnings, "");
}

// The shots and the flash start where the animated barrel is, through the recoil of a burst,
// and keep the aim line (the screen's centre) whatever the clip does to the barrel.
TEST_F(HeldWeaponTest, TheMuzzleFollowsTheAnimatedGun) {
    Range();
    Seconds(1.0);  // the take-out over: the rifle is held at the start
    Transform& bone = MuzzleBone("AssaultRifle");
    Transform& flash = Flash("AssaultRifle");
    const Vector3 rest = bone.position();
    float travelled = 0;
    Trigger(true);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_LT(Vector3::Distance(flash.position(), bone.position()), 1e-4f) << "frame " << i;
        EXPECT_LT(Vector3::Angle(flash.parent()->forward(), inventory().fpsCamera->forward()),
                  0.01f);
        travelled = std::max(travelled, Vector3::Distance(bone.position(), rest));
    }
    Trigger(false);
    EXPECT_GT(travelled, 0.005f) << "the fire clip moves the gun";
    EXPECT_GT(Attack().shotsFired(), 0);
    // In front of the eye, low and to the right, pointing ahead.
    const Vector3 local = inventory().fpsCamera->InverseTransformPoint(rest);
    EXPECT_GT(local.z, 0.3f);
    EXPECT_GT(local.x, 0.0f);
    EXPECT_LT(local.y, 0.0f);
}

// The arms' animator gets the parameters the state flags give, and its states follow them.
TEST_F(HeldWeaponTest, TheArmsAnimatorFollowsTheStateFlags) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* param;
        int value;
        const char* state;
    };
    const Case cases[] = {
        {"walking", [&] { input->SetVirtualAxis("Vertical", 1); }, "Movement", 1, "Walk"},
        {"sprinting", [&] { input->SetVirtualAxis("Vertical", 1), input->QueueKey(304, true); },
         "Movement", 2, "Run"},
        {"firing", [&] { Trigger(true); }, "Fire", 1, "Fire"},
        {"aiming", [&] { input->QueueKey(kSightKey, true); }, "Sight", 1, "Aim"},
        {"reloading with bullets left",
         [&] {
             Shoot();
             input->QueueKey(kReloadKey, true);
         },
         "Reload", 1, "Reload"},
        {"reloading from empty", [&] { Magazine("AssaultRifle").bulletCount = 0; }, "Reload", 0,
         "ReloadEmpty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Range();
        Hold("AssaultRifle");
        Seconds(1.0);  // past the take-out
        c.act();
        Frames(30);
        Animator& arms = Arms("AssaultRifle");
        const int value =
            std::string(c.param) == "Sight" ? arms.GetBool(c.param) : arms.GetInteger(c.param);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(ArmsState("AssaultRifle"), c.state);
        Trigger(false);
        input->QueueKey(kSightKey, false);
        input->QueueKey(kReloadKey, false);
        input->QueueKey(304, false);
        input->SetVirtualAxis("Vertical", 0);
        Frames(2);
    }
}

// An animator keeps its state while disabled: a weapon put away and taken out again would
// come back at the end of its put-away, not play its take-out.
TEST_F(HeldWeaponTest, AWeaponTakenOutAgainPlaysItsTakeOut) {
    Range();
    Hold("AssaultRifle");
    Seconds(1.0);
    ASSERT_EQ(ArmsState("AssaultRifle"), "Idle");
    Hold("Pistol");
    ASSERT_EQ(Held(), "Pistol");
    inventory().SelectWeapon(Asset("AssaultRifle"));
    Until([&] { return Held() == "AssaultRifle"; });
    ASSERT_EQ(Held(), "AssaultRifle");
    EXPECT_EQ(ArmsState("AssaultRifle"), "TakeOut");
    Seconds(1.0);
    EXPECT_EQ(ArmsState("AssaultRifle"), "Idle");
}

// Choosing the weapon already held puts it away without disabling it; it must come back.
TEST_F(HeldWeaponTest, AWeaponChosenAgainWhileHeldComesBack) {
    Range();
    Seconds(1.0);
    inventory().SelectWeapon(Asset("AssaultRifle"));
    Seconds(0.2);
    ASSERT_EQ(ArmsState("AssaultRifle"), "PutAway");
    Seconds(0.4);
    EXPECT_EQ(ArmsState("AssaultRifle"), "TakeOut");
    Seconds(1.0);
    EXPECT_EQ(ArmsState("AssaultRifle"), "Idle");
}

TEST_F(HeldWeaponTest, APickupShowsTheGunModel) {
    Range(R"(, {"name": "Lying", "template": "pickups/Shotgun", "position": [3, 0.3, 3]})");
    Transform* gun = FindBelow(engine.Find("Lying")->transform(), "GunModel");
    ASSERT_NE(gun, nullptr);
    const auto* model = gun->gameObject().GetComponent<platform::ModelInstance>();
    EXPECT_TRUE(model->shown());
    EXPECT_EQ(model->model, "weapons/shotgun");
    EXPECT_NE(gun->gameObject().GetComponent<platform::SkinnedMeshRenderer>(), nullptr);
}

}  // namespace
