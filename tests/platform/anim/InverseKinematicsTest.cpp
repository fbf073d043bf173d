// Two-bone IK on legs and arms and the look-at, alone and through the animator's IK pass.

#include "HumanoidFixture.h"
#include "platform/anim/LookAtIK.h"
#include "platform/anim/TwoBoneIK.h"

namespace anim_test {
namespace {

// Most tests call the solvers directly on the bones, with no animator, so a solved pose stays
// until something else writes it. The later ones go through OnAnimatorIK, where the animator lays
// down the animated pose first and solves afterwards.
class InverseKinematicsTest : public HumanoidFixture {
protected:
    Transform& hip() { return BoneNamed("LeftUpperLeg"); }
    Transform& knee() { return BoneNamed("LeftLowerLeg"); }
    Transform& foot() { return BoneNamed("LeftFoot"); }
    // Hip at (-0.1, 1, 0); thigh and shin 0.45 m each.
    Vector3 Forward() { return knee().position() + Vector3{0, 0, 1}; }
};

TEST_F(InverseKinematicsTest, ReachesAReachableGoalExactly) {
    // All three lie within the leg's 0.9 m reach, at about 0.76, 0.62 and 0.88 m from the hip, the
    // last one almost straight. The pose is not reset in between, so each solve starts from the
    // bent leg the previous one left.
    const Vector3 goals[] = {{-0.1f, 0.3f, 0.3f}, {0.2f, 0.5f, -0.2f}, {-0.1f, 0.12f, 0}};
    for (Vector3 goal : goals) {
        SolveTwoBoneIK(hip(), knee(), foot(), goal, Forward(), 1);
        ExpectNear(foot().position(), goal);
        // The bones keep their lengths.
        EXPECT_NEAR(Vector3::Distance(hip().position(), knee().position()), 0.45f, kTol);
        EXPECT_NEAR(Vector3::Distance(knee().position(), foot().position()), 0.45f, kTol);
    }
}

TEST_F(InverseKinematicsTest, UnreachableGoalIsReachedAlongTheLine) {
    // About 2.24 m from the hip, far beyond the 0.9 m the two bones can span.
    const Vector3 goal{-0.1f, -1, 1};
    const Vector3 hipAt = hip().position();
    SolveTwoBoneIK(hip(), knee(), foot(), goal, Forward(), 1);
    const Vector3 along = (goal - hipAt).normalized();
    ExpectNear(foot().position(), hipAt + along * 0.9f);
    ExpectNear(knee().position(), hipAt + along * 0.45f);  // straight
}

TEST_F(InverseKinematicsTest, KneeBendsTowardTheHint) {
    const Vector3 goal{-0.1f, 0.4f, 0};  // straight below, closer: the knee must bend
    // The second round starts with the knee bent forward, and its hint, 1 m behind that knee, must
    // pull it over to the other side.
    for (float side : {1.0f, -1.0f}) {
        SolveTwoBoneIK(hip(), knee(), foot(), goal, knee().position() + Vector3{0, 0, side}, 1);
        // Multiplying by the side lets one check serve both directions. With 0.6 m from hip to
        // goal the knee stands sqrt(0.45² - 0.3²), about 0.34 m, off the line, well above the
        // limit.
        EXPECT_GT(knee().position().z * side, 0.1f);
        ExpectNear(foot().position(), goal);
    }
}

TEST_F(InverseKinematicsTest, WeightMovesPartWayAndZeroChangesNothing) {
    const Vector3 start = foot().position();
    // The goal is within reach, so it is the zero weight alone that keeps the foot in place.
    SolveTwoBoneIK(hip(), knee(), foot(), {-0.1f, 0.5f, 0.3f}, Forward(), 0);
    ExpectNear(foot().position(), start);
    // Half of the 0.2 m lift is expected, taking the foot from y = 0.1 to 0.2.
    SolveTwoBoneIK(hip(), knee(), foot(), start + Vector3{0, 0.2f, 0}, Forward(), 0.5f);
    ExpectNear(foot().position(), start + Vector3{0, 0.1f, 0});
}

TEST_F(InverseKinematicsTest, LookAtTurnsTheHeadWithinTheClamp) {
    Transform& head = BoneNamed("Head");
    const Vector3 at = head.position();
    struct Case {
        const char* what;
        Vector3 target;
        float weight, clamp;
        float degrees;  // between the head's forward and the way to the target, after
    };
    // The expected angle is what remains after the turn. The clamp leaves (1 - clamp) * 180
    // degrees of turn: 0.75 allows 45 of the 90 needed, so 45 remain; 0.5 allows 90 of the 180 to
    // a target behind, so 90 remain; 1 allows none.
    const Case cases[] = {
        {"free, to the side", at + Vector3{1, 0, 0}, 1, 0, 0},
        {"half weight", at + Vector3{1, 0, 0}, 0.5f, 0, 45},
        {"clamped to 45 degrees", at + Vector3{1, 0, 0}, 1, 0.75f, 45},
        {"behind, clamped to 90", at + Vector3{0, 0, -1}, 1, 0.5f, 90},
        {"fully clamped", at + Vector3{1, 0, 0}, 1, 1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the turn of the case before, so that each one starts with the head facing +Z.
        head.SetLocalRotation(Quaternion::Identity());
        LookAtWeights w;
        w.weight = c.weight;
        w.head = 1;
        w.clamp = c.clamp;
        SolveLookAt({}, LookAtBone{&head, Vector3::Forward()}, {}, c.target, w);
        EXPECT_NEAR(Vector3::Angle(head.forward(), c.target - at), c.degrees, 0.05f);
    }
}

// Sets the left foot goal in the IK pass.
class FootPlanter : public Behaviour {
public:
    Animator* animator = nullptr;
    Vector3 goal;
    float weight = 1;
    int calls = 0;
    void OnAnimatorIK(int) override {
        ++calls;
        animator->SetIKPosition(AvatarIKGoal::LeftFoot, goal);
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, weight);
        animator->SetIKRotation(AvatarIKGoal::LeftFoot, Quaternion::Euler(20, 0, 0));
        animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, weight);
        animator->SetLookAtWeight(1, 0.3f, 1, 1, 0);
        animator->SetLookAtPosition({3, 1.6f, 3});
    }
};

TEST_F(InverseKinematicsTest, AnimatorSolvesTheGoalsSetInTheIKPass) {
    Animator& animator =
        Animate({ClipState("Idle", "idle")}, {HoldClip("idle", "Hips", {0, 1, 0})});
    auto* planter = soldier->AddComponent<FootPlanter>();
    planter->animator = &animator;
    planter->goal = {-0.1f, 0.25f, 0.2f};
    Frames(2);
    // The goal is about 0.78 m from the hip, within reach, so at full weight the foot must land on
    // it exactly.
    ExpectNear(foot().position(), planter->goal);
    EXPECT_TRUE(foot().rotation() == Quaternion::Euler(20, 0, 0));
    EXPECT_GT(knee().position().z, 0);  // a straight leg bends its knee forward
    Transform& head = BoneNamed("Head");
    // Measured from where the head is after the solve, with a wider margin than the foot gets.
    EXPECT_LT(Vector3::Angle(head.forward(), Vector3{3, 1.6f, 3} - head.position()), 1.0f);
    // The next frame starts from the animated pose again: no weight, no IK.
    planter->weight = 0;
    Frames(1);
    // The clip has no track for the leg, so the foot's return to 1 - 0.45 - 0.45 = 0.1 shows that
    // bones without a track go back to rest too, instead of keeping last frame's solution.
    ExpectNear(foot().position(), {-0.1f, 0.1f, 0});
}

// Looks straight ahead, along the body, in the IK pass.
class LookAhead : public Behaviour {
public:
    Animator* animator = nullptr;
    void OnAnimatorIK(int) override {
        animator->SetLookAtWeight(1, 0, 1, 0, 0);
        animator->SetLookAtPosition({0, 1.55f, 10});
    }
};

TEST_F(InverseKinematicsTest, LookAtKeepsTheHeadsForwardAfterABindingInATurnedPose) {
    auto turned = std::make_shared<AnimationClip>();
    turned->name = "turned";
    // The keys are in the second list, the rotations, and are equal, so the head is held turned 90
    // degrees towards +X.
    turned->tracks.push_back(BoneTrack{
        "Head", {}, {{0, Quaternion::Euler(0, 90, 0)}, {1, Quaternion::Euler(0, 90, 0)}}, {}});
    Animator& animator = Animate({ClipState("Turned", "turned")}, {turned});
    // Puts the turned pose on the bones before the next binding; without these frames the head
    // would still face forward and the test would prove nothing.
    Frames(2);
    animator.AddClip(HoldClip("other", "Hips", {0, 1, 0}));  // binds again with the head turned
    // Added after the new binding, so no look-at has touched the head before it.
    soldier->AddComponent<LookAhead>()->animator = &animator;
    Frames(1);
    Transform& head = BoneNamed("Head");
    // Had the head's forward been taken from the turned pose at the second binding, the result
    // would be about 90 degrees off, far outside this limit.
    EXPECT_LT(Vector3::Angle(head.forward(), Vector3{0, 1.55f, 10} - head.position()), 0.5f);
}

}  // namespace
}  // namespace anim_test
