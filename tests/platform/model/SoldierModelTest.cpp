// The soldier the build writes (tools/make_models.py): it loads, its bones are the humanoid
// ones, and its clips play on them through an Animator.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"

namespace {

using namespace platform;

const std::string kSoldier = std::string(VANTAGE_MODEL_DIR) + "/soldier.gltf";

// Loads the model once for the whole suite and hands it to the tests as const, so no test can
// change through model() what a later one reads.
class SoldierModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_model = new Model(ModelLoader::Load(kSoldier)); }
    static void TearDownTestSuite() {
        delete s_model;
        s_model = nullptr;
    }
    const Model& model() const { return *s_model; }

    static Model* s_model;
};

Model* SoldierModelTest::s_model = nullptr;

TEST_F(SoldierModelTest, LoadsAsOneSkinnedMeshWithAMaterialASubmesh) {
    // Stops the test here on failure, since the next line takes the first mesh.
    ASSERT_EQ(model().meshes.size(), 1u);
    const ModelMesh& mesh = model().meshes[0];
    const size_t vertices = mesh.positions.size();
    EXPECT_EQ(mesh.normals.size(), vertices);
    EXPECT_EQ(mesh.uvs.size(), vertices);
    EXPECT_EQ(mesh.joints.size(), vertices);
    EXPECT_EQ(mesh.weights.size(), vertices);
    const size_t triangles = mesh.indices.size() / 3;
    // A budget for the triangle count: enough to have a shape, few enough to stay cheap.
    EXPECT_GE(triangles, 200u);
    EXPECT_LE(triangles, 800u);
    ASSERT_EQ(mesh.submeshes.size(), model().materials.size());
    // Running total of the indices seen so far. Each submesh has to begin where the one before it
    // ended, so counts of 300 and 90 need first indices 0 and 300 and a total of 390. A gap or an
    // overlap fails at the submesh where it occurs.
    uint32_t covered = 0;
    for (size_t i = 0; i < mesh.submeshes.size(); ++i) {
        EXPECT_EQ(mesh.submeshes[i].material, static_cast<int>(i));
        EXPECT_EQ(mesh.submeshes[i].firstIndex, covered);
        covered += mesh.submeshes[i].indexCount;
    }
    EXPECT_EQ(covered, mesh.indices.size());
    // Two distinct base colours (uniform and skin).
    ASSERT_EQ(model().materials.size(), 2u);
    // Compares the red channel alone, so two colours that differ just in green or blue would fail
    // here.
    EXPECT_NE(model().materials[0].baseColor.r, model().materials[1].baseColor.r);
}

TEST_F(SoldierModelTest, HasTheHumanoidJointsAndTheThreeClips) {
    std::vector<std::string> names;
    for (const ModelJoint& j : model().skin.joints)
        names.push_back(j.name);
    for (int b = 0; b < kHumanBoneCount; ++b) {
        const auto bone = static_cast<HumanBodyBones>(b);
        // The eyes are the two humanoid bones that the model may lack; a missing one of the others
        // fails below.
        if (bone == HumanBodyBones::LeftEye || bone == HumanBodyBones::RightEye)
            continue;
        EXPECT_THAT(names, ::testing::Contains(std::string(HumanBoneName(bone))));
    }
    // Asserts rather than expects, because the loop below dereferences the walk and run clips.
    for (const char* clip : {"idle", "walk", "run"})
        ASSERT_NE(model().Clip(clip), nullptr) << clip;
    for (const char* clip : {"walk", "run"}) {
        std::vector<std::string> curves;
        for (const FloatCurve& c : model().Clip(clip)->curves)
            curves.push_back(c.name);
        // Exactly these two curves, in either order. The idle clip's curves are not checked.
        EXPECT_THAT(curves, ::testing::UnorderedElementsAre("IK Left Foot", "IK Right Foot"))
            << clip;
    }
}

// The soldier stands on the ground facing +Z, its left side at -X (the engine's frame).
TEST_F(SoldierModelTest, StandsInTheEngineFrame) {
    // No Animator is added here, so the bones keep the pose they were built in and the positions
    // below are those of the rest pose.
    Engine engine;
    engine.CreateEmptyScene("T");
    GameObject& soldier = engine.CreateObject("Soldier");
    BuildModelSkeleton(engine, model().skin, soldier.transform());
    Skeleton skeleton;
    // Comes after BuildModelSkeleton, because the skeleton is looked up among the objects which
    // that call creates under the soldier.
    skeleton.Build(soldier.transform());
    const Vector3 left = skeleton.Get(HumanBodyBones::LeftFoot)->position();
    const Vector3 right = skeleton.Get(HumanBodyBones::RightFoot)->position();
    const Vector3 head = skeleton.Get(HumanBodyBones::Head)->position();
    EXPECT_LT(left.x, -0.05f);
    EXPECT_GT(right.x, 0.05f);
    EXPECT_GT(head.y, 1.4f);
    // The foot bone is at the ankle, a little above the ground, hence 0.08 rather than 0.
    EXPECT_NEAR(left.y, 0.08f, 0.05f);
    // The toes point forward: the mesh reaches further towards +Z than towards -Z below the knee.
    float front = -1e9f, back = 1e9f;
    // Considers just the vertices lower than 0.1 m, which keeps the upper body out of the
    // measurement.
    for (const Vector3& p : model().meshes[0].positions)
        if (p.y < 0.1f) {
            front = std::max(front, p.z);
            back = std::min(back, p.z);
        }
    // -back is the reach towards -Z. With front 0.20 and back -0.10 the test compares 0.20 with
    // 0.15 and passes; a foot centred on the ankle would not.
    EXPECT_GT(front, -back + 0.05f);
    // Each inverse bind matrix takes its joint's bind position to the origin.
    for (size_t j = 0; j < model().skin.joints.size(); ++j) {
        Transform* bone = skeleton.bone(skeleton.Find(model().skin.joints[j].name)).transform.get();
        // The 1 in w makes the matrix's translation count; with 0 just its rotation and scale
        // would apply.
        const Vector4 p = model().skin.joints[j].inverseBind * Vector4(bone->position(), 1);
        EXPECT_NEAR(Vector3(p.x, p.y, p.z).magnitude(), 0, 1e-4f) << model().skin.joints[j].name;
    }
}

// Plays the clip through a hand-made controller and samples the left foot at three moments of the
// cycle, checking both the bone's motion and the float curves that say which foot is planted.
TEST_F(SoldierModelTest, AnAnimatorPlayingWalkMovesTheFeetAndReadsTheFootCurves) {
    Engine engine;
    engine.CreateEmptyScene("T");
    engine.AddSubsystem<AnimationSystem>(engine);
    GameObject& soldier = engine.CreateObject("Soldier");
    BuildModelSkeleton(engine, model().skin, soldier.transform());

    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.name = "Base";
    AnimatorState walk;
    walk.name = "Walk";
    // Refers to the clip by name, so it must match one of the model's clips added to the animator
    // below.
    walk.clip = "walk";
    layer.states.push_back(walk);
    controller->layers.push_back(layer);
    auto* animator = soldier.AddComponent<Animator>();
    for (const auto& clip : model().clips)
        animator->AddClip(clip);
    animator->SetController(controller);

    Transform* left = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
    Transform* right = animator->GetBoneTransform(HumanBodyBones::RightFoot);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The walk cycle is 1 s: the left foot is forward at its start and back at its middle,
    // planted through the first half and swinging later.
    auto stepTo = [&](double seconds) {
        // Stops at the first step that reaches the target; the small margin absorbs rounding in
        // the summed time. With a clock that advances by each step, the first 0.001 s step puts
        // the samples at about 0.251 s and 0.701 s.
        while (engine.time().time < seconds - 1e-6)
            engine.Step(0.05);
    };
    // A tiny first step gets the animator to write a pose while the clip is still practically at
    // its start.
    engine.Step(0.001);
    const Vector3 leftStart = left->position();
    EXPECT_NEAR(animator->GetFloat("IK Left Foot"), 1, 1e-3f);
    stepTo(0.25);
    const Vector3 leftQuarter = left->position();
    stepTo(0.7);
    const Vector3 leftLate = left->position();
    // Read at the same moment as leftLate; the curve value is 1 for a planted foot and near 0 for
    // a swinging one.
    const float leftLateCurve = animator->GetFloat("IK Left Foot");
    EXPECT_GT(leftStart.z, leftQuarter.z + 0.05f);  // sweeping back while planted
    EXPECT_NE(leftQuarter.z, leftLate.z);
    EXPECT_LT(leftLateCurve, 0.01f);  // 0.7 s: the left foot swings
    // The feet alternate, so the right one is planted while the left swings.
    EXPECT_GT(animator->GetFloat("IK Right Foot"), 0.99f);
    EXPECT_TRUE(std::isfinite(right->position().z));
}

}  // namespace
