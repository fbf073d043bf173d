// The soldier's ragdoll: bodies on its bones, kinematic under the animation until made
// dynamic, then physics takes the pose over from where the animation left it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/ModelRagdoll.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"

namespace {

using namespace platform;
using B = HumanBodyBones;

// Provides an engine with physics, animation and models, a soldier over a solid floor, and helpers
// to advance time and to switch the ragdoll between animation and physics.
class ModelRagdollTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.log().AddSink([this](LogLevel, std::string_view t) { messages.emplace_back(t); });
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterAnimTypes(engine.types());
        RegisterRenderTypes(engine.types());
        RegisterModelSceneTypes(engine.types());
        RegisterPhysicsTypes(engine.types());
        engine.AddSubsystem<PhysicsWorld>(engine);
        engine.AddSubsystem<Renderer>(engine, Renderer::CreateNullBackend());
        engine.AddSubsystem<AnimationSystem>(engine);
        engine.AddSubsystem<ModelLibrary>(engine.log(), VANTAGE_MODEL_DIR);
    }
    // The ground box is 1 m high and centred at -0.5, so its top is at y = 0, where the soldier
    // stands. The model name is a parameter so that a test can ask for one that does not exist.
    void Load(const std::string& model) {
        ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "T", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "size": [20, 1, 20]}]},
            {"name": "Soldier", "layer": 11, "position": [0, 0, 0], "components": [
                {"type": "ModelInstance", "model": ")" +
                                                 model + R"(", "clip": "walk"},
                {"type": "ModelRagdoll", "mass": 70}]}]})",
                                             "T.json"));
    }
    // Steps are 0.02 s long, so 50 of them make a second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(0.02);
    }
    // Switches the bodies on the soldier and its child bones. Inactive objects are included
    // because one test makes the bodies dynamic while the soldier is hidden.
    void SetKinematic(bool value) {
        GameObject* soldier = engine.Find("Soldier", /*includeInactive=*/true);
        for (Rigidbody* b : soldier->GetComponentsInChildren<Rigidbody>(/*includeInactive=*/true))
            b->SetIsKinematic(value);
    }
    Engine engine;
    std::vector<std::string> messages;
};

TEST_F(ModelRagdollTest, PutsJointedBodiesOnTheLimbBones) {
    Load("soldier");
    Steps(1);
    EXPECT_THAT(messages, ::testing::IsEmpty());
    auto* ragdoll = engine.Find("Soldier")->GetComponent<ModelRagdoll>();
    ASSERT_TRUE(ragdoll->built());
    // Pairs a bone with the bone whose body its joint must connect to. This is a sample covering
    // the spine, the arms and the legs, not the full set.
    const std::pair<B, B> jointed[] = {
        {B::Chest, B::Hips},
        {B::Head, B::Chest},
        {B::LeftLowerArm, B::LeftUpperArm},
        {B::RightUpperArm, B::Chest},
        {B::LeftUpperLeg, B::Hips},
        {B::RightLowerLeg, B::RightUpperLeg},
    };
    for (const auto& [bone, parent] : jointed) {
        SCOPED_TRACE(std::string(HumanBoneName(bone)));
        Rigidbody* body = ragdoll->Body(bone);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        // The bodies take the soldier's layer from the scene, 11, so collision filtering by layer
        // treats them as the soldier.
        EXPECT_EQ(body->gameObject().layer(), 11);
        auto* joint = body->GetComponent<CharacterJoint>();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->connectedBody.get(), ragdoll->Body(parent));
    }
    // The hips are the root of the joint tree, so they have a body but no joint to a parent.
    EXPECT_EQ(ragdoll->Body(B::Hips)->GetComponent<CharacterJoint>(), nullptr);
    EXPECT_EQ(ragdoll->Body(B::LeftFoot), nullptr);
    // Eleven fits the hips, chest and head plus an upper and a lower part for each of four limbs;
    // the feet have no body of their own.
    EXPECT_EQ(engine.Find("Soldier")->GetComponentsInChildren<Rigidbody>().size(), 11u);
}

// No jump: in the step physics takes over, each bone keeps moving as the animation moved it
// the step before (the bodies keep the limbs' speed), give or take what gravity and the joints
// add in one step.
TEST_F(ModelRagdollTest, TakesOverThePoseWithoutAJumpAndFalls) {
    Load("soldier");
    Animator* animator = engine.Find("Soldier")->GetComponent<Animator>();
    std::vector<Transform*> bones;
    // Gathers the humanoid bones the model has, including those without a body, which must follow
    // without a jump too.
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (Transform* t = animator->GetBoneTransform(static_cast<B>(b)))
            bones.push_back(t);
    // Takes world positions in the order of `bones`, so entry i of two snapshots is the same bone.
    auto pose = [&] {
        std::vector<Vector3> p;
        for (Transform* t : bones)
            p.push_back(t->position());
        return p;
    };
    // Two poses one step apart give the distance each bone covers under the animation, which is
    // what the first physics step is compared with.
    Steps(19);  // mid-stride
    const std::vector<Vector3> earlier = pose();
    Steps(1);
    const std::vector<Vector3> before = pose();
    SetKinematic(false);
    Steps(1);
    EXPECT_FALSE(animator->enabled()) << "physics owns the pose now";
    const std::vector<Vector3> after = pose();
    for (size_t i = 0; i < bones.size(); ++i) {
        // Compares displacements as vectors, so a change of direction counts as well as one of
        // speed. A bone that moved 0.020 m forward and then 0.030 m the same way differs by 0.010
        // and passes. Gravity alone adds about 9.81 * 0.02 * 0.02 = 0.004 m in a step.
        const Vector3 animated = before[i] - earlier[i], simulated = after[i] - before[i];
        EXPECT_LT(Vector3::Distance(simulated, animated), 0.015f)
            << bones[i]->gameObject().name() << " moved " << simulated.magnitude()
            << " m after moving " << animated.magnitude() << " m";
    }
    // Three seconds, time for the body to fall and come to rest on the ground.
    Steps(150);
    const Vector3 hips = animator->GetBoneTransform(B::Hips)->position();
    EXPECT_LT(hips.y, 0.5f) << "the body fell";
    EXPECT_GT(hips.y, 0.0f) << "onto the ground, not through it";
    // Made kinematic again (a respawn), the animation plays again.
    SetKinematic(true);
    // The switch back takes effect during a step, so one has to run before the animator is
    // checked.
    Steps(1);
    EXPECT_TRUE(animator->enabled());
}

// The death camera's reset hides the body with its bodies kinematic, and the next death makes
// them dynamic and shows it again: that fall starts standing, not lying where the last ended.
TEST_F(ModelRagdollTest, ASecondFallStartsStanding) {
    Load("soldier");
    GameObject& soldier = *engine.Find("Soldier");
    Transform* hips = soldier.GetComponent<Animator>()->GetBoneTransform(B::Hips);
    Steps(2);
    // The reference height, taken while the animation still holds the body up.
    const float standing = hips->position().y;
    SetKinematic(false);
    Steps(150);
    // Makes sure that the first fall happened; otherwise the last check would pass on a body that
    // had stayed upright.
    ASSERT_LT(hips->position().y, standing - 0.4f);
    SetKinematic(true);
    soldier.SetActive(false);
    // The soldier is inactive through these steps and is made dynamic before it is shown, so no
    // visible animated frame comes between the falls to stand it up.
    Steps(5);
    SetKinematic(false);
    soldier.SetActive(true);
    Steps(1);
    // A single step after it is shown, so the hips have hardly begun to fall; the 0.03 m allows
    // for that and for the walk's own rise and dip.
    EXPECT_NEAR(hips->position().y, standing, 0.03f);
}

// The model cannot be loaded, so no bones are built and the ragdoll has nothing to put its bodies
// on.
TEST_F(ModelRagdollTest, AModelWithoutHumanoidBonesGetsOneMessageAndNoBodies) {
    Load("no-such-model");
    Steps(1);
    // Asserts the count before the second message is read, and shows that the ragdoll adds just
    // one of its own.
    ASSERT_EQ(messages.size(), 2u);  // the missing model, then the ragdoll without bones
    EXPECT_THAT(messages[1], ::testing::HasSubstr("no humanoid bone \"Hips\""));
    EXPECT_FALSE(engine.Find("Soldier")->GetComponent<ModelRagdoll>()->built());
    EXPECT_TRUE(engine.Find("Soldier")->GetComponentsInChildren<Rigidbody>().empty());
}

}  // namespace
