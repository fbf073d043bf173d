// Parameters by name: values, defaults, and names or types the controller does not have,
// each reported once and never a crash.

#include "HumanoidFixture.h"

namespace anim_test {
namespace {

using Type = AnimatorParameterType;

// Each test calls Make, works on the animator it returns, and then counts the warnings that
// HumanoidFixture collected. That count is how a test tells a name reported once from a name
// reported on each use.
class AnimatorParametersTest : public HumanoidFixture {
protected:
    // Gives the controller one parameter of each of the four types. The clip merely holds the hips
    // still, so no curve writes to a parameter.
    Animator& Make() {
        AnimatorParameter speed = Param("Speed", Type::Float);
        // The defaults differ from zero, so reading 1.5 or 2 proves that the default was applied;
        // a missing parameter reads as 0.
        speed.defaultFloat = 1.5f;
        AnimatorParameter weapon = Param("Weapon", Type::Int);
        weapon.defaultInt = 2;
        return Animate(
            {ClipState("Idle", "idle")}, {HoldClip("idle", "Hips", {0, 1, 0})},
            {speed, weapon, Param("IsCrouching", Type::Bool), Param("Fire", Type::Trigger)});
    }
};

TEST_F(AnimatorParametersTest, SetAndGetByName) {
    Animator& a = Make();
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a.GetInteger("Weapon"), 2);
    a.SetFloat("Speed", -1);
    a.SetInteger("Weapon", 4);
    a.SetBool("IsCrouching", true);
    a.SetTrigger("Fire");
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), -1);
    EXPECT_EQ(a.GetInteger("Weapon"), 4);
    EXPECT_TRUE(a.GetBool("IsCrouching"));
    EXPECT_TRUE(a.GetBool("Fire"));
    a.ResetTrigger("Fire");
    EXPECT_FALSE(a.GetBool("Fire"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimatorParametersTest, UnknownNameIsReportedOnceAndReadsAsZero) {
    Animator& a = Make();
    // Three rounds with a set and a get make six uses of the missing name, yet one warning is
    // expected. The frame stepped in each round shows that a new frame does not start the
    // reporting over.
    for (int i = 0; i < 3; ++i) {
        a.SetFloat("Sped", 2);
        EXPECT_EQ(a.GetFloat("Sped"), 0);
        Frames(1);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Sped\""), std::string::npos);
    EXPECT_NE(warnings[0].find("Soldier"), std::string::npos);
    a.SetTrigger("Reload");  // another name: its own report
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AnimatorParametersTest, WrongTypeIsReportedOnceAndChangesNothing) {
    Animator& a = Make();
    // The value 3 would show in the later read if it were converted and stored. The repeated call
    // adds no warning, so the two expected are one for "Speed" and one for "Fire". Reading the
    // trigger through GetBool adds none.
    a.SetInteger("Speed", 3);
    a.SetInteger("Speed", 3);
    a.SetBool("Fire", true);  // a trigger is set with SetTrigger
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(a.GetBool("Fire"));
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AnimatorParametersTest, NotANumberIsStoredAsZero) {
    Animator& a = Make();
    // The default is 1.5, so a read of 0 shows that the write took place and was not merely
    // ignored.
    a.SetFloat("Speed", NAN);
    EXPECT_EQ(a.GetFloat("Speed"), 0);
}

TEST_F(AnimatorParametersTest, WithoutControllerCallsAreHarmless) {
    auto* a = soldier->AddComponent<Animator>();
    a->SetFloat("Speed", 1);
    a->SetTrigger("Fire");
    a->Play("Idle");
    Frames(2);
    EXPECT_EQ(a->GetFloat("Speed"), 0);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
    // Three names were used, "Speed", "Fire" and "Idle". Reading "Speed" again after the frames
    // does not raise the count.
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(AnimatorParametersTest, MissingClipIsReportedAndPlaysTheRestPose) {
    // Moved before the animator exists, and away from the 1 m the fixture sets, so that the rest
    // pose has to come from the bones as they stand.
    BoneNamed("Hips").SetLocalPosition({0, 0.9f, 0});
    Animate({ClipState("Idle", "nowhere")}, {});
    Frames(2);
    ExpectNear(BoneNamed("Hips").localPosition(), {0, 0.9f, 0});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace anim_test
