// The animation step inside the frame: root motion handed to OnAnimatorMove, OnAnimatorIK once
// a layer after the animation and before LateUpdate, events calling methods by name, curves
// read as floats, and a disabled animator leaving the pose to whoever takes over.

#include <algorithm>
#include <string>
#include <vector>

#include "HumanoidFixture.h"
#include "platform/data/TypeBuilder.h"

namespace anim_test {
namespace {

// Writes down the frame calls it gets, in order.
class Recorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    Animator* animator = nullptr;
    bool applyMotion = false;
    std::vector<Vector3> moves;

    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnAnimatorMove() override {
        log->push_back("Move");
        moves.push_back(animator->deltaPosition());
        if (applyMotion)
            animator->ApplyBuiltinRootMotion();
    }
    void OnAnimatorIK(int layer) override {
        log->push_back("IK" + std::to_string(layer));
        // The pose of this frame is already on the bones.
        hipsHeightInIK = animator->GetBoneTransform(HumanBodyBones::Hips)->localPosition().y;
    }
    float hipsHeightInIK = -1;
};

// Receives animation events by name.
class Footsteps : public Behaviour {
public:
    std::vector<std::string> heard;
    void Step(std::string foot) { heard.push_back(foot); }
    static void Reflect(TypeBuilder<Footsteps>& t) { t.Method("Step", &Footsteps::Step); }
};

class AnimatorPassesTest : public HumanoidFixture {
protected:
    std::vector<std::string> calls;

    Recorder& Record(Animator& animator) {
        auto* r = soldier->AddComponent<Recorder>();
        r->log = &calls;
        r->animator = &animator;
        return *r;
    }
    // The hips walk 1 m forward in a one-second loop.
    Animator& Walker() {
        return Animate({ClipState("Walk", "walk")},
                       {SlideClip("walk", "Hips", {0, 1, 0}, {0, 1, 1})});
    }
};

TEST_F(AnimatorPassesTest, RootMotionGoesToOnAnimatorMoveInsteadOfMovingTheObject) {
    Animator& animator = Walker();
    animator.applyRootMotion = true;
    soldier->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    Recorder& r = Record(animator);
    Frames(3);
    ASSERT_EQ(r.moves.size(), 3u);
    ExpectNear(r.moves[2], {0.1f, 0, 0});  // a tenth of a metre along the facing, in world
    ExpectNear(soldier->transform().position(), {0, 0, 0});
    // The hips stay over the object instead of walking off it.
    ExpectNear(BoneNamed("Hips").localPosition(), {0, 1, 0});
}

TEST_F(AnimatorPassesTest, RootMotionAcrossTheLoopCountsTheWholeStride) {
    Animator& animator = Walker();
    animator.applyRootMotion = true;
    Recorder& r = Record(animator);
    r.applyMotion = true;
    Frames(25, 0.1);  // 2.5 loops
    ExpectNear(soldier->transform().position(), {0, 0, 2.5f}, 1e-3f);
    ExpectNear(animator.velocity(), {0, 0, 1}, 1e-3f);
}

TEST_F(AnimatorPassesTest, WithoutRootMotionTheClipMovesTheHipsAndNoMoveCallComes) {
    Animator& animator = Walker();
    Record(animator);
    Frames(3);
    ExpectNear(BoneNamed("Hips").localPosition(), {0, 1, 0.3f});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Move"), 0);
}

TEST_F(AnimatorPassesTest, IKOnceALayerAfterTheAnimationAndBeforeLateUpdate) {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* name : {"Base", "Upper", "NoIK"}) {
        AnimatorLayer layer;
        layer.name = name;
        layer.states.push_back(ClipState("Walk", "walk"));
        layer.ikPass = std::string(name) != "NoIK";
        controller->layers.push_back(layer);
    }
    Animator& animator = Animate(controller, {SlideClip("walk", "Hips", {0, 1, 0}, {0, 2, 0})});
    animator.applyRootMotion = true;
    Recorder& r = Record(animator);
    Frames(2);
    const std::vector<std::string> frame = {"Update", "Move", "IK0", "IK1", "LateUpdate"};
    std::vector<std::string> both = frame;
    both.insert(both.end(), frame.begin(), frame.end());
    EXPECT_EQ(calls, both);
    EXPECT_NEAR(r.hipsHeightInIK, 1.2f, kTol);  // this frame's pose
}

TEST_F(AnimatorPassesTest, DisabledAnimatorFreezesThePoseForARagdoll) {
    Animator& animator = Walker();
    Frames(4);
    const Vector3 before = BoneNamed("Hips").localPosition();
    animator.SetEnabled(false);
    Frames(1);
    ExpectNear(BoneNamed("Hips").localPosition(), before);  // no jump at the hand-over
    BoneNamed("Hips").SetLocalPosition({0, 0.3f, 0.5f});    // the ragdoll moves the bone
    Frames(3);
    ExpectNear(BoneNamed("Hips").localPosition(), {0, 0.3f, 0.5f});
    EXPECT_EQ(system->animatorCount(), 0);
}

TEST_F(AnimatorPassesTest, EventsCallMethodsByNameOncePerPass) {
    engine.types().Register<Footsteps>("Footsteps");
    auto clip = SlideClip("walk", "Hips", {0, 1, 0}, {0, 1, 1});
    clip->events = {{0, "Step", std::string("left")}, {0.5f, "Step", std::string("right")}};
    Animate({ClipState("Walk", "walk")}, {clip});
    auto* feet = soldier->AddComponent<Footsteps>();
    Frames(4);  // 0 .. 0.4
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"left"}));
    Frames(7);  // .. 1.1: the right foot, then the left again on the next loop
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"left", "right", "left"}));
}

TEST_F(AnimatorPassesTest, EventWithoutReceiverIsReportedOnce) {
    auto clip = SlideClip("walk", "Hips", {0, 1, 0}, {0, 1, 1});
    clip->events = {{0.05f, "Shoot", {}}};
    Animate({ClipState("Walk", "walk")}, {clip});
    Frames(25);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Shoot"), std::string::npos);
}

TEST_F(AnimatorPassesTest, CurvesReadAsFloatsAndDriveTheirParameter) {
    auto clip = SlideClip("walk", "Hips", {0, 1, 0}, {0, 1, 1});
    clip->curves = {{"IK Left Foot", {{0, 0}, {1, 1}}}, {"IK Right Foot", {{0, 1}, {1, 0}}}};
    Animator& animator = Animate({ClipState("Walk", "walk")}, {clip},
                                 {Param("IK Right Foot", AnimatorParameterType::Float)});
    Frames(3);
    EXPECT_NEAR(animator.GetFloat("IK Left Foot"), 0.3f, kTol);   // a curve alone
    EXPECT_NEAR(animator.GetFloat("IK Right Foot"), 0.7f, kTol);  // a parameter it drives
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace anim_test

namespace anim_test {
namespace {

TEST_F(AnimatorPassesTest, ClipsAddedAfterPlayingKeepTheRestPose) {
    Animator& animator = Animate({ClipState("Walk", "walk"), ClipState("Wave", "wave")},
                                 {SlideClip("walk", "Hips", {0, 1, 0}, {0, 1, 1})});
    Frames(3);  // the hips are 0.3 m forward now
    animator.AddClip(HoldClip("wave", "LeftHand", {-0.25f, 0.3f, 0}));  // binds again
    animator.Play("Wave");
    Frames(1);
    ExpectNear(BoneNamed("Hips").localPosition(), {0, 1, 0});  // back at rest, not at 0.3
}

TEST_F(AnimatorPassesTest, BonesDestroyedUnderARunningAnimatorAreSkipped) {
    Animator& animator = Walker();
    Recorder& r = Record(animator);
    (void)r;
    class LooksAround : public Behaviour {
    public:
        Animator* animator = nullptr;
        void OnAnimatorIK(int) override {
            animator->SetLookAtWeight(1, 0.5f, 1, 1, 0);
            animator->SetLookAtPosition({1, 2, 3});
            animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
            animator->SetIKPosition(AvatarIKGoal::LeftHand, {0, 1, 1});
        }
    };
    soldier->AddComponent<LooksAround>()->animator = &animator;
    Frames(2);
    engine.Destroy(&BoneNamed("Chest").gameObject());  // with the neck, head, eyes and arms
    Frames(3);
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::Head), nullptr);
    ExpectNear(BoneNamed("Hips").localPosition(), {0, 1, 0.5f});
}

}  // namespace
}  // namespace anim_test
