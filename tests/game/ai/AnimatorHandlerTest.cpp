#include <cmath>
#include <memory>

#include "SoldierFixture.h"
#include "ai/AIAnimatorHandler.h"
#include "platform/anim/Animator.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"

namespace {

using platform::Vector3;

// A red soldier with the generated model's skeleton and an animator playing idle, walk and
// run on "Speed", following a target it sees ahead and to its left.
class AnimatorHandlerTest : public SoldierFixture {
protected:
    Kestrune::AI::AIAnimatorHandler* handler = nullptr;
    platform::Animator* animator = nullptr;

    void SetUp() override {
        SoldierFixture::SetUp();
        World(Soldier("S", 0, 0, 0, R"("shootDistance": 2, "maxFollowDistance": 30)") + "," +
                  Target("T", -4, 1.6f, 12),
              GAME_MODE::Assault, true, [this] { Animate(Object("S")); });
        handler = Object("S").GetComponent<Kestrune::AI::AIAnimatorHandler>();
    }

    void Animate(platform::GameObject& soldier) {
        static const platform::Model model =
            platform::ModelLoader::Load(std::string(VANTAGE_MODEL_DIR) + "/soldier.gltf");
        platform::BuildModelSkeleton(engine, model.skin, soldier.transform());
        animator = soldier.AddComponent<platform::Animator>();
        for (const auto& clip : model.clips)
            animator->AddClip(clip);
        auto c = std::make_shared<platform::AnimatorController>();
        for (const char* name : {"Speed", "Direction", "IK Left Foot", "IK Right Foot"})
            c->parameters.push_back({name, platform::AnimatorParameterType::Float});
        platform::AnimatorLayer base;
        base.name = "Base";
        platform::AnimatorState move;
        move.name = "Move";
        move.blendTree.parameterX = 0;
        move.blendTree.children = {{"idle", 0, {}, 1}, {"walk", 1.5f, {}, 1}, {"run", 4, {}, 1}};
        base.states.push_back(move);
        c->layers = {base};
        animator->SetController(c);
    }

    Vector3 HeadForward() {
        return animator->GetBoneTransform(platform::HumanBodyBones::Head)->forward();
    }
};

TEST_F(AnimatorHandlerTest, TheAgentMovesTheBodyAndDrivesSpeedAndDirection) {
    platform::NavMeshAgent& a = agent("S");
    EXPECT_FALSE(a.updatePosition) << "the animation pass puts the body where the agent is";
    Seconds(2);
    ASSERT_NE(behaviour("S").Target(), nullptr) << "following";
    EXPECT_NEAR(handler->Speed(), a.speed(), 0.4f);
    EXPECT_NEAR(animator->GetFloat("Speed"), handler->Speed(), 1e-5f);
    EXPECT_NEAR(handler->Direction(), 0, 0.4f);
    EXPECT_LT(Vector3::Distance(Object("S").transform().position(), a.nextPosition()), 1e-4f);
    // Without the agent the step is nothing: the readings fall by the 0.15 s smoothing.
    a.SetEnabled(false);
    Frames(1);  // the step the body made in the frame before still counts
    const float before = handler->Speed();
    Frames(10);
    const float kept = std::pow(1 - (1.0f / 60) / 0.15f, 10.0f);
    EXPECT_NEAR(handler->Speed(), before * kept, 0.02f);
}

TEST_F(AnimatorHandlerTest, TheHeadKeepsFacingTheLastTargetAfterItIsLost) {
    Seconds(0.5);
    ASSERT_NE(behaviour("S").Target(), nullptr);
    EXPECT_EQ(handler->inverseKinematics.LookTarget(), &Object("T").transform());
    // The target goes far out of sight: the soldier has none, the head stays on it.
    Object("T").transform().SetPosition({-40, 1.6f, 20});
    Seconds(0.5);
    EXPECT_EQ(behaviour("S").Target(), nullptr);
    EXPECT_EQ(handler->inverseKinematics.LookTarget(), &Object("T").transform());
    const Vector3 toTarget =
        (Object("T").transform().position() - Object("S").transform().position()).normalized();
    const Vector3 body = Object("S").transform().forward();
    EXPECT_GT(Vector3::Dot(HeadForward(), toTarget), Vector3::Dot(body, toTarget) + 0.05f)
        << "the head is turned toward it more than the body";
}

TEST_F(AnimatorHandlerTest, DeathSwitchesTheAnimatorOffForTheRagdoll) {
    Seconds(0.5);
    health("S").TakeDamage(1000);
    Frames(1);
    EXPECT_FALSE(animator->enabled());
}

}  // namespace
