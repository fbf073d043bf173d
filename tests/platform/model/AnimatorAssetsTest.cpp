// The controller assets of the generated models (assets/data/animators/): each loads and plays
// only clips its model has, and the parameters the game sets move them between the states
// their names promise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GeneratedModels.h"

namespace {

using namespace platform;
using generated::AnimatedScene;
using generated::ClipNames;
using generated::LoadController;
using generated::LoadModel;
using generated::WeaponIndex;

// The models whose clips a controller plays.
std::vector<std::string> ModelsOf(const std::string& controller) {
    // These two names, matched exactly, use the plain soldier's clips. For another name the result
    // is the arms file first, then the file of each index entry whose controller is "animators/"
    // plus that name. A name that no entry uses therefore returns the arms alone, which the size
    // check in the test below rejects for a "weapon_" controller.
    if (controller == "soldier" || controller == "sniper_enemy")
        return {"soldier.gltf"};
    std::vector<std::string> files = {WeaponIndex()["arms"]};
    for (const auto& w : WeaponIndex()["weapons"])
        if (w["controller"] == "animators/" + controller)
            files.push_back(w["file"]);
    return files;
}

// Collects clip names from both places a state can hold them, its own clip and the children of its
// blend tree. A state without a clip of its own is passed over, while children are added
// unfiltered. Duplicates stay in the list, which costs nothing because the caller only looks each
// name up.
std::vector<std::string> ClipsNamed(const AnimatorController& c) {
    std::vector<std::string> clips;
    for (const AnimatorLayer& layer : c.layers)
        for (const AnimatorState& state : layer.states) {
            if (!state.clip.empty())
                clips.push_back(state.clip);
            for (const BlendTreeChild& child : state.blendTree.children)
                clips.push_back(child.clip);
        }
    return clips;
}

TEST(AnimatorAssetsTest, EachControllerLoadsAndPlaysOnlyClipsItsModelsHave) {
    const auto dir = std::filesystem::path(VANTAGE_ASSET_DIR) / "data" / "animators";
    int controllers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto controller = LoadController("animators/" + name);
        const std::vector<std::string> files = ModelsOf(name);
        // A weapon controller serves the arms and at least one weapon of the index.
        ASSERT_GE(files.size(), name.starts_with("weapon_") ? 2u : 1u);
        // The clips of all the files go into one pool, so a weapon controller may name arms clips
        // and gun clips alike, and a name passes when at least one of the files has it.
        std::vector<std::string> available;
        for (const std::string& file : files)
            for (const std::string& clip : ClipNames(LoadModel(file)))
                available.push_back(clip);
        for (const std::string& clip : ClipsNamed(*controller))
            EXPECT_THAT(available, ::testing::Contains(clip));
        ++controllers;
    }
    // The exact total keeps the loop from passing on an empty folder, and makes adding or removing
    // an asset a deliberate change here.
    EXPECT_EQ(controllers, 2 + 8);  // soldier, sniper_enemy and a weapon one per family
    // The other direction: each index entry must name a controller that exists. The entry holds a
    // path under data/ without its extension, so "animators/weapon_rifle" is looked up as
    // data/animators/weapon_rifle.json.
    for (const auto& w : WeaponIndex()["weapons"])
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VANTAGE_ASSET_DIR) / "data" /
                                            (w["controller"].get<std::string>() + ".json")))
            << w["controller"];
}

// How far a bone travels along Z over `seconds`.
float Sweep(AnimatedScene& scene, Transform& bone, double seconds) {
    // The limits start the wrong way round so that the first sample replaces both. Measuring steps
    // the engine, so the scene is `seconds` further on when this returns; 1.0 takes 60 samples,
    // one after each step.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        scene.engine.Step(1.0 / 60);
        lo = std::min(lo, bone.position().z);
        hi = std::max(hi, bone.position().z);
    }
    return hi - lo;
}

TEST(AnimatorAssetsTest, ASoldierGoesFromIdleToWalkingWhenSpeedRises) {
    AnimatedScene scene;
    Animator& soldier = scene.Spawn(LoadModel("soldier_red.gltf"), "animators/soldier");
    Transform* foot = soldier.GetBoneTransform(HumanBodyBones::LeftFoot);
    ASSERT_NE(foot, nullptr);
    // This has to come before Speed is set, as it is the standing half of the comparison.
    EXPECT_LT(Sweep(scene, *foot, 1.0), 0.01f);
    soldier.SetFloat("Speed", 1);
    scene.Run(0.5);  // the blend settles
    EXPECT_GT(Sweep(scene, *foot, 1.0), 0.2f);
    // The test sets neither of these floats itself. The walk and run clips carry curves with the
    // same names, so the sum shows that playing them reaches the animator's parameters.
    EXPECT_GT(soldier.GetFloat("IK Left Foot") + soldier.GetFloat("IK Right Foot"), 0.5f);
    EXPECT_TRUE(soldier.GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
}

// One row of a table: `set` changes parameters once, `after` is how long the scene then runs, and
// `state` is the name expected on `layer`. The time is part of the case: the same Hit trigger
// expects "Hit" after 0.2 s and "None" after 1.0 s.
struct StateCase {
    const char* what;
    std::function<void(Animator&)> set;
    double after;  // seconds
    int layer;
    const char* state;
};

void ExpectStates(const std::string& model, const std::string& controller,
                  const std::vector<StateCase>& cases, const Model* weapon = nullptr) {
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each row, so that a bool or trigger set by one cannot leak into the
        // next.
        AnimatedScene scene;
        Animator& animator =
            scene.Spawn(LoadModel(model), controller, weapon, weapon ? "WeaponHand" : "");
        scene.Run(1.0);  // past any drawing of the weapon
        c.set(animator);
        scene.Run(c.after);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(c.layer).name, c.state);
    }
}

TEST(AnimatorAssetsTest, TheSoldierControllerFollowsItsParameters) {
    ExpectStates(
        "soldier_blue.gltf", "animators/soldier",
        {{"crouching", [](Animator& a) { a.SetBool("IsCrouching", true); }, 0.5, 0, "Crouch"},
         {"aiming", [](Animator& a) { a.SetBool("IsAiming", true); }, 0.5, 1, "Aim"},
         {"a shot", [](Animator& a) { a.SetTrigger("Shoot"); }, 0.1, 1, "Shoot"},
         {"a reload", [](Animator& a) { a.SetTrigger("Reload"); }, 0.5, 1, "Reload"},
         {"a hit", [](Animator& a) { a.SetTrigger("Hit"); }, 0.2, 1, "Hit"},
         {"a hit ends", [](Animator& a) { a.SetTrigger("Hit"); }, 1.0, 1, "None"},
         {"dead", [](Animator& a) { a.SetBool("IsDead", true); }, 0.5, 0, "Die"},
         {"dead, above", [](Animator& a) { a.SetBool("IsDead", true); }, 0.5, 1, "Dead"},
         {"dead, then shot at",
          [](Animator& a) {
              // Both are set before the next step, so the controller meets them together, and the
              // hit must not pull the upper layer out of death.
              a.SetBool("IsDead", true);
              a.SetTrigger("Hit");
          },
          0.3, 1, "Dead"}});
}

TEST(AnimatorAssetsTest, TheSniperEnemyControllerFollowsItsParameters) {
    ExpectStates(
        "soldier_red.gltf", "animators/sniper_enemy",
        {{"patrolling", [](Animator& a) { a.SetBool("isWalking", true); }, 0.3, 0, "Walk"},
         {"pausing", [](Animator& a) { a.SetBool("isWalking", false); }, 0.5, 0, "Idle"},
         {"alerted", [](Animator& a) { a.SetTrigger("isAlerted"); }, 0.4, 0, "Alerted"},
         {"alerted, chasing",
          [](Animator& a) {
              // The trigger alone leads to Alerted at 0.4 s and Shoot by 1.5 s. With isChasing
              // also set, the same 1.5 s must end in Chase.
              a.SetTrigger("isAlerted");
              a.SetBool("isChasing", true);
          },
          1.5, 0, "Chase"},
         {"alerted, in range", [](Animator& a) { a.SetTrigger("isAlerted"); }, 1.5, 0, "Shoot"},
         {"dodging",
          [](Animator& a) {
              a.SetBool("isChasing", true);
              a.SetTrigger("doStunt");
          },
          0.5, 0, "Stunt"},
         {"dead", [](Animator& a) { a.SetBool("isDead", true); }, 0.5, 0, "Dead"}});
}

// The reference is to LoadModel's cached model, which lives as long as the test binary, so the
// tests can pass its address on.
const Model& Rifle() {
    return LoadModel("weapons/assault_rifle.gltf");
}

// Layer 0 is checked for the arms and layer 1 for the gun. Zero is a meaningful value of Reload: 1
// expects Reload and 0 expects ReloadEmpty, so it cannot be used to mean that no reload is wanted.
TEST(AnimatorAssetsTest, TheWeaponControllerFollowsTheWeaponParameters) {
    const std::string arms = WeaponIndex()["arms"];
    ExpectStates(
        arms, "animators/weapon_rifle",
        {{"standing", [](Animator&) {}, 0.1, 0, "Idle"},
         {"walking", [](Animator& a) { a.SetInteger("Movement", 1); }, 0.5, 0, "Walk"},
         {"running", [](Animator& a) { a.SetInteger("Movement", 2); }, 0.5, 0, "Run"},
         {"firing", [](Animator& a) { a.SetInteger("Fire", 1); }, 0.5, 0, "Fire"},
         {"firing, the gun", [](Animator& a) { a.SetInteger("Fire", 1); }, 0.5, 1, "Fire"},
         {"aiming", [](Animator& a) { a.SetBool("Sight", true); }, 0.5, 0, "Aim"},
         {"aiming and firing",
          [](Animator& a) {
              a.SetBool("Sight", true);
              a.SetInteger("Fire", 1);
          },
          0.5, 0, "AimFire"},
         {"reloading", [](Animator& a) { a.SetInteger("Reload", 1); }, 0.5, 0, "Reload"},
         {"reloading, the gun", [](Animator& a) { a.SetInteger("Reload", 1); }, 0.5, 1, "Reload"},
         {"empty", [](Animator& a) { a.SetInteger("Reload", 0); }, 0.5, 0, "ReloadEmpty"},
         {"empty, the gun", [](Animator& a) { a.SetInteger("Reload", 0); }, 0.5, 1, "ReloadEmpty"},
         {"put away", [](Animator& a) { a.SetTrigger("TakeOut"); }, 0.5, 0, "PutAway"},
         // The magazine's state is set every frame; it must not bring a put-away gun back.
         {"put away empty",
          [](Animator& a) {
              a.SetTrigger("TakeOut");
              a.SetInteger("Reload", 0);
          },
          0.5, 0, "PutAway"},
         {"put away while firing",
          [](Animator& a) {
              a.SetTrigger("TakeOut");
              a.SetInteger("Fire", 1);
          },
          0.5, 0, "PutAway"},
         {"emptied by a shot",
          [](Animator& a) {
              // With the rows above, this fixes an order of precedence: TakeOut wins over Fire and
              // over an empty magazine, and the empty magazine wins over Fire.
              a.SetInteger("Fire", 1);
              a.SetInteger("Reload", 0);
          },
          0.5, 0, "ReloadEmpty"}},
        &Rifle());
}

// The left hand pulls the magazine out and puts it back: the arms' and the gun's reload clips,
// played by one animator, keep the hand at the magazine while the magazine moves.
TEST(AnimatorAssetsTest, TheReloadKeepsTheMagazineInTheLeftHand) {
    AnimatedScene scene;
    Animator& animator = scene.Spawn(LoadModel(WeaponIndex()["arms"]), "animators/weapon_rifle",
                                     &Rifle(), "WeaponHand");
    scene.Run(1.0);
    const Skeleton& bones = animator.skeleton();
    Transform* hand = animator.GetBoneTransform(HumanBodyBones::LeftHand);
    // The joint belongs to the rifle's skin. It can be found here because Spawn builds the rifle's
    // skeleton under WeaponHand and then rebinds the animator.
    Transform* magazine = bones.bone(bones.Find("Magazine")).transform.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(magazine, nullptr);
    // A local position, so the arms carrying the whole gun about do not count as movement of the
    // magazine.
    const Vector3 seated = magazine->localPosition();  // in the gun
    animator.SetInteger("Reload", 1);
    scene.Run(0.6);
    // No distance is negative, so -1 marks the grip as not yet measured and the first frame fills
    // it in. The 40 frames after the 0.6 s run end at about 1.27 s, just inside the time the
    // magazine is held.
    float grip = -1, furthest = 0;
    for (int frame = 0; frame < 40; ++frame) {  // the magazine is in the hand till 1.3 s
        scene.engine.Step(1.0 / 60);
        const float d = (hand->position() - magazine->position()).magnitude();
        if (grip < 0)
            grip = d;
        // Compared with the first frame and not the previous one, so a slow drift adds up and
        // fails.
        EXPECT_NEAR(d, grip, 0.02f) << frame;
        furthest = std::max(furthest, (magazine->localPosition() - seated).magnitude());
    }
    // A steady distance alone would also pass with a far-off hand or a magazine that never leaves
    // the gun; these two limits rule that out.
    EXPECT_LT(grip, 0.2f);
    EXPECT_GT(furthest, 0.2f);
    // Neither of the values that ask for a reload, so a second one does not follow while the
    // magazine is given time to return to its seat.
    animator.SetInteger("Reload", -1);
    scene.Run(1.5);
    EXPECT_LT((magazine->localPosition() - seated).magnitude(), 1e-3f);
}

}  // namespace
