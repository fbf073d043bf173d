/*
 * Checks foot and head inverse kinematics on a real skeleton playing a walk clip. SetUp builds the
 * ground, the model's bones, a one-state controller and the pivots, then hands the animator to the
 * IK object. From then on a frame plays the clip, the animator calls the driver in its IK pass,
 * and the tests read the weights and bone positions that result. Anything moved or switched
 * therefore shows after the next frame, not at once.
 */
#include <memory>

#include "../GameFixture.h"
#include "platform/anim/Animator.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"
#include "platform/physics/BoxCollider.h"
#include "player/InverseKinematics.h"

namespace {

using platform::AvatarIKGoal;
using platform::HumanBodyBones;
using platform::Vector3;

// Runs the IK object in the animator's IK pass, as its owners do.
class IKDriver : public platform::Behaviour {
public:
    Kestrune::InverseKinematics ik;
    bool head = true;
    // The layer index is ignored, as the controller built here has a single layer.
    void OnAnimatorIK(int) override {
        ik.FootIK();
        if (head)
            ik.HeadIK();
    }
};

// The generated soldier model walking on flat ground, with foot and head IK.
class InverseKinematicsTest : public GameFixture {
protected:
    platform::Animator* animator = nullptr;
    IKDriver* driver = nullptr;
    platform::GameObject* target = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        // The box is 1 m thick and centred at -0.5, which puts the walking surface at y = 0.
        ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "IK", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]}]})"));
        // Static, so the model file is read once and shared by the tests of a run; the skeleton is
        // built afresh from it for each.
        static const platform::Model model =
            platform::ModelLoader::Load(std::string(VANTAGE_MODEL_DIR) + "/soldier.gltf");
        platform::GameObject& soldier = engine.CreateObject("Soldier");
        platform::BuildModelSkeleton(engine, model.skin, soldier.transform());
        auto controller = std::make_shared<platform::AnimatorController>();
        platform::AnimatorLayer layer;
        layer.name = "Base";
        platform::AnimatorState walk;
        walk.name = "Walk";
        walk.clip = "walk";
        layer.states.push_back(walk);
        controller->layers.push_back(layer);
        animator = soldier.AddComponent<platform::Animator>();
        // The state refers to its clip by the name "walk", so the model's clips have to be
        // registered with the animator.
        for (const auto& clip : model.clips)
            animator->AddClip(clip);
        animator->SetController(controller);
        driver = soldier.AddComponent<IKDriver>();
        target = &engine.CreateObject("LookTarget");
        target->transform().SetPosition({-4, 1.6f, 3});
        // The pivots are children of the soldier, 0.6 m above its origin, so they move with it and
        // lie above both the ground and the 0.2 m step used below.
        for (auto* pivot : {"LeftPivot", "RightPivot"}) {
            platform::GameObject& p = engine.CreateObject(pivot, &soldier.transform());
            p.transform().SetLocalPosition({0, 0.6f, 0});
        }
        driver->ik.leftFootPivot = soldier.transform().Find("LeftPivot");
        driver->ik.rightFootPivot = soldier.transform().Find("RightPivot");
        driver->ik.lookTarget = &target->transform();
        // Comes last, when the skeleton, the pivots and the look target are all in place.
        driver->ik.Init(animator);
    }

    Vector3 Bone(HumanBodyBones b) { return animator->GetBoneTransform(b)->position(); }
    Vector3 HeadForward() { return animator->GetBoneTransform(HumanBodyBones::Head)->forward(); }
};

TEST_F(InverseKinematicsTest, FootWeightsFollowTheCurvesThroughTheWalk) {
    ASSERT_NE(driver->ik.LeftFoot(), nullptr);
    ASSERT_NE(driver->ik.RightFoot(), nullptr);
    bool sawLeftSwing = false, sawLeftPlanted = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The clip drives these parameters, and the foot IK must pass them on unchanged as its
        // weights, both in its own readings and in the animator's goals.
        const float left = animator->GetFloat("IK Left Foot");
        const float right = animator->GetFloat("IK Right Foot");
        EXPECT_FLOAT_EQ(driver->ik.LeftFootWeight(), left);
        EXPECT_FLOAT_EQ(driver->ik.RightFootWeight(), right);
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), left);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), right);
        sawLeftSwing |= left < 0.01f;
        sawLeftPlanted |= left > 0.99f;
    }
    // Without this a curve stuck at one value would satisfy all the equalities above.
    EXPECT_TRUE(sawLeftSwing && sawLeftPlanted) << "the curve runs its whole range";
}

TEST_F(InverseKinematicsTest, APlantedFootStandsOnARaisedStep) {
    Frames(1);
    // Where the left foot lands on flat ground: it places the step under that foot and gives the
    // height the right foot must keep.
    const Vector3 flat = Bone(HumanBodyBones::LeftFoot);
    EXPECT_GT(animator->GetFloat("IK Left Foot"), 0.99f) << "planted at the start of the walk";
    platform::GameObject& step = engine.CreateObject("Step");
    step.transform().SetPosition({flat.x, 0.1f, flat.z});
    // Centred at y = 0.1 and 0.2 high, the box has its top at 0.2, the height expected below
    // before the foot's offset is added. It is 0.3 m wide, so it lifts the left foot alone.
    step.AddComponent<platform::BoxCollider>()->SetSize({0.3f, 0.2f, 0.5f});
    // Back to the start of the clip, where the left foot is planted; in mid-swing its weight would
    // be low and the step would hardly lift it.
    animator->Play("Walk", 0, 0);
    Frames(1);
    EXPECT_NEAR(Bone(HumanBodyBones::LeftFoot).y, 0.2f + driver->ik.offsetY, 0.03f);
    EXPECT_NEAR(Bone(HumanBodyBones::RightFoot).y, flat.y, 0.05f)
        << "the other foot is on flat ground";
}

TEST_F(InverseKinematicsTest, TheHeadFollowsTheLookTarget) {
    Frames(2);
    EXPECT_LT(HeadForward().x, -0.2f) << "looking left, toward the target";
    // The mirror image of the first position, so the sign of the head's x must flip.
    target->transform().SetPosition({4, 1.6f, 3});
    Frames(2);
    EXPECT_GT(HeadForward().x, 0.2f) << "and right when it moves there";
}

TEST_F(InverseKinematicsTest, SwitchedOffItLeavesTheAnimatorAlone) {
    struct Case {
        bool active, foot, head;
        bool footSet, headSet;
    };
    const Case cases[] = {{false, true, true, false, false},
                          {true, false, true, false, true},
                          {true, true, false, true, false}};
    // The rows share one soldier, so each sets all three switches. The first shows that
    // SetActive(false) overrides the other two; the last follows a row with the head turned, so a
    // look that lingered would be noticed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << c.foot << c.head);
        driver->ik.SetActive(c.active);
        driver->ik.SetFootIKActive(c.foot);
        driver->ik.SetHeadIKActive(c.head);
        // At the start of the walk the left foot's curve is near 1, so a weight below 0.5 can only
        // mean that foot IK did not set it.
        animator->Play("Walk", 0, 0);
        Frames(1);
        EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot) > 0.5f, c.footSet);
        EXPECT_EQ(HeadForward().x < -0.2f, c.headSet);
    }
}

}  // namespace
