#include <cmath>
#include <set>
#include <string>

#include "SoldierFixture.h"
#include "ai/AIAnimatorHandler.h"
#include "platform/anim/Animator.h"

namespace {

using platform::Vector3;

// A red soldier of the template, whose model brings the skeleton and an animator with the
// soldier controller, following a target it sees ahead and to its left.
class AnimatorHandlerTest : public SoldierFixture {
protected:
    Kestrune::AI::AIAnimatorHandler* handler = nullptr;
    platform::Animator* animator = nullptr;

    void SetUp() override {
        SoldierFixture::SetUp();
        World(Soldier("S", 0, 0, 0, R"("shootDistance": 2, "maxFollowDistance": 30)") + "," +
                  Target("T", -4, 1.6f, 12),
              GAME_MODE::Assault);
        handler = Object("S").GetComponent<Kestrune::AI::AIAnimatorHandler>();
        animator = Object("S").GetComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr) << "the soldier's model gives it an animator";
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

TEST_F(AnimatorHandlerTest, TheUpperBodyAimsShootsAndFlinchesWithTheSoldier) {
    // The upper body's states the soldier passes through, current or entered.
    std::set<std::string> seen;
    const auto watch = [&](double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            seen.insert(std::string(animator->GetCurrentAnimatorStateInfo(1).name));
            seen.insert(std::string(animator->GetNextAnimatorStateInfo(1).name));
        }
    };
    watch(0.5);
    EXPECT_TRUE(seen.contains("Aim")) << "it has a target";
    EXPECT_FALSE(seen.contains("Shoot")) << "too far to shoot yet";
    // Within its shooting distance it fires (the countdown runs out after one delay).
    behaviour("S").shootDistance = 20;
    watch(1.5);
    ASSERT_GT(behaviour("S").attack.ShotsFired(), 0);
    EXPECT_TRUE(seen.contains("Shoot"));
    EXPECT_FALSE(seen.contains("Hit"));
    health("S").TakeDamage(5);
    watch(0.5);
    EXPECT_TRUE(seen.contains("Hit"));
    // The target lost, it lowers the rifle.
    Object("T").transform().SetPosition({-40, 1.6f, 20});
    seen.clear();
    watch(1.5);
    EXPECT_TRUE(seen.contains("None"));
    EXPECT_EQ(errors, "");
}

}  // namespace
