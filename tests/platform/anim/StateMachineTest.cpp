// The layer state machine through a real animator: conditions of each kind, exit times,
// cross-fade weights frame by frame, triggers taken once, any-state transitions.

#include <functional>

#include "HumanoidFixture.h"

namespace anim_test {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Holds the two clips nearly all tests here share. State A keeps the hips at x = 0 and B at x = 1,
// so one bone tells which state drives the pose, and a value in between is a cross-fade.
class StateMachineTest : public HumanoidFixture {
protected:
    // Two states A and B holding the hips at x = 0 and x = 1.
    std::vector<std::shared_ptr<AnimationClip>> TwoClips() {
        return {HoldClip("a", "Hips", {0, 1, 0}), HoldClip("b", "Hips", {1, 1, 0})};
    }
    std::string_view Current(Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }
    // With TwoClips this reads as B's weight in the pose: 0 is A alone, 0.25 a quarter of the way
    // to B, 1 is B alone.
    float HipsX() { return BoneNamed("Hips").localPosition().x; }
};

// One row of the condition table: a single parameter P of `type`, a transition testing it with
// `mode` and `threshold`, a `set` run before the only frame, and whether that frame must end in B.
struct ConditionCase {
    const char* what;
    Type type;
    Mode mode;
    float threshold;
    std::function<void(Animator&)> set;
    bool taken;
};

TEST_F(StateMachineTest, ConditionsOfEveryKind) {
    // The edge rows pin the comparisons as strict: 0.5 against a threshold of 0.5 is neither
    // Greater nor Less, and the integer 3 is not Less than 3. Rows with an empty setter rely on a
    // new Bool being false.
    const ConditionCase cases[] = {
        {"float above", Type::Float, Mode::Greater, 0.5f,
         [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"float at threshold", Type::Float, Mode::Greater, 0.5f,
         [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float below", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("P", -1); },
         true},
        {"float not below", Type::Float, Mode::Less, 0.5f,
         [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"int equals", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"int not equals", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("P", 4); },
         false},
        {"int greater", Type::Int, Mode::Greater, 3, [](Animator& a) { a.SetInteger("P", 4); },
         true},
        {"int less", Type::Int, Mode::Less, 3, [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"int notEqual", Type::Int, Mode::NotEqual, 3, [](Animator& a) { a.SetInteger("P", 2); },
         true},
        {"int notEqual, equal", Type::Int, Mode::NotEqual, 3,
         [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"bool true", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool false", Type::Bool, Mode::If, 0, [](Animator&) {}, false},
        {"bool ifNot", Type::Bool, Mode::IfNot, 0, [](Animator&) {}, true},
        {"trigger set", Type::Trigger, Mode::If, 0, [](Animator& a) { a.SetTrigger("P"); }, true},
        {"trigger reset", Type::Trigger, Mode::If, 0,
         [](Animator& a) {
             a.SetTrigger("P");
             a.ResetTrigger("P");
         },
         false},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorState a = ClipState("A", "a");
        // The 1 is the index of the target state in the list given to Animate, and the 0 in the
        // condition is the index of the parameter. Reordering either list changes what the
        // transition means.
        a.transitions.push_back(To(1, {AnimatorCondition{0, c.mode, c.threshold}}));
        Animator& animator = Animate({a, ClipState("B", "b")}, TwoClips(), {Param("P", c.type)});
        // Set before the first frame, so that same frame decides the transition. To without a
        // duration switches at once, so the pose must already be B's when the frame ends.
        c.set(animator);
        Frames(1);
        EXPECT_EQ(Current(animator), c.taken ? "B" : "A");
        EXPECT_NEAR(HipsX(), c.taken ? 1 : 0, kTol);
        // Ends this row's animator before the next one is made, so that an old state machine does
        // not go on posing the same hips.
        engine.DestroyImmediate(&animator);
    }
}

TEST_F(StateMachineTest, AllConditionsOfATransitionMustHold) {
    AnimatorState a = ClipState("A", "a");
    // Parameter 0 is Aim and parameter 1 is Speed, which must be above 1.
    a.transitions.push_back(To(1, {{0, Mode::If, 0}, {1, Mode::Greater, 1}}));
    Animator& animator = Animate({a, ClipState("B", "b")}, TwoClips(),
                                 {Param("Aim", Type::Bool), Param("Speed", Type::Float)});
    animator.SetBool("Aim", true);
    // Aim alone holds here, as Speed has not been set. Setting it to 2 afterwards completes the
    // pair, and the next frame moves to B.
    Frames(2);
    EXPECT_EQ(Current(animator), "A");
    animator.SetFloat("Speed", 2);
    Frames(1);
    EXPECT_EQ(Current(animator), "B");
}

TEST_F(StateMachineTest, ExitTimeFiresInTheFrameItIsPassed) {
    AnimatorState a = ClipState("A", "a");  // one-second clip, frames of 0.1 s
    // No conditions, so the exit time alone decides.
    AnimatorTransition t = To(1);
    t.hasExitTime = true;
    // Halfway between the frame times 0.4 and 0.5, so rounding in the summed time cannot shift the
    // crossing to another frame.
    t.exitTime = 0.45f;
    a.transitions.push_back(t);
    Animator& animator = Animate({a, ClipState("B", "b")}, TwoClips());
    Frames(4);  // normalized time 0.4
    EXPECT_EQ(Current(animator), "A");
    Frames(1);  // 0.5 passes 0.45
    EXPECT_EQ(Current(animator), "B");
}

TEST_F(StateMachineTest, ExitTimeBelowOneComesRoundEachLoopWhileConditionsWait) {
    AnimatorState a = ClipState("A", "a");
    // Condition and exit time have to be met in the same frame.
    AnimatorTransition t = To(1, {{0, Mode::If, 0}});
    t.hasExitTime = true;
    t.exitTime = 0.45f;
    a.transitions.push_back(t);
    Animator& animator = Animate({a, ClipState("B", "b")}, TwoClips(), {Param("Go", Type::Bool)});
    Frames(6);  // past 0.45 with the condition false
    // The crossing of 0.45 went by in frame 5 with Go false, and it is not remembered. Setting Go
    // at 0.6 therefore takes nothing yet; the next chance is at 1.45, in the second loop.
    animator.SetBool("Go", true);
    Frames(8);  // 1.4: the condition holds, but the exit time has not come round again
    EXPECT_EQ(Current(animator), "A");
    Frames(1);  // 1.5 passes 1.45
    EXPECT_EQ(Current(animator), "B");
}

TEST_F(StateMachineTest, CrossFadeWeightsOverTime) {
    AnimatorState a = ClipState("A", "a");
    // The last argument is the length of the fade: 0.4 over frames of 0.1 s makes four steps of
    // 0.25.
    a.transitions.push_back(To(1, {{0, Mode::If, 0}}, 0.4f));
    Animator& animator = Animate({a, ClipState("B", "b")}, TwoClips(), {Param("Go", Type::Bool)});
    animator.SetBool("Go", true);
    // Taken in frame 1 at weight 0, then a quarter more each 0.1 s frame.
    const float expected[] = {0, 0.25f, 0.5f, 0.75f, 1, 1};
    // The weight reaches 1 in frame 5. The sixth frame checks that the pose stays with B once the
    // fade is over.
    for (float x : expected) {
        Frames(1);
        EXPECT_NEAR(HipsX(), x, kTol) << "frame " << engine.time().frameCount;
    }
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(Current(animator), "B");
}

TEST_F(StateMachineTest, CrossFadeHandsBackABoneOnlyTheSourceAnimates) {
    AnimatorState a = ClipState("A", "a");
    a.transitions.push_back(To(1, {{0, Mode::If, 0}}, 0.4f));
    // Clip a moves only the left hand and clip b only the hips, so during the fade B has no value
    // of its own for the hand and the rest pose has to stand in for it.
    auto armUp = HoldClip("a", "LeftHand", {-0.25f, 0.5f, 0});  // rest is (-0.25, 0, 0)
    Animator& animator =
        Animate({a, ClipState("B", "b")}, {armUp, HoldClip("b", "Hips", {1, 1, 0})},
                {Param("Go", Type::Bool)});
    animator.SetBool("Go", true);
    // The weights of the three frames are 0, 0.25 and 0.5, so the hand is at 0.5 * 0.5 + 0.5 * 0 =
    // 0.25.
    Frames(3);  // half way
    EXPECT_NEAR(BoneNamed("LeftHand").localPosition().y, 0.25f, kTol);
    // Frame 5 brings the weight to 1. The hand must be back at its rest height of 0, not left at
    // the last mixed value.
    Frames(2);
    EXPECT_NEAR(BoneNamed("LeftHand").localPosition().y, 0, kTol);
}

TEST_F(StateMachineTest, TriggerIsTakenOnce) {
    AnimatorState a = ClipState("A", "a");
    AnimatorState b = ClipState("B", "b");
    a.transitions.push_back(To(1, {{0, Mode::If, 0}}));
    b.transitions.push_back(To(0, {{0, Mode::If, 0}}));  // would bounce back on the same trigger
    Animator& animator = Animate({a, b}, TwoClips(), {Param("Fire", Type::Trigger)});
    animator.SetTrigger("Fire");
    Frames(1);
    EXPECT_EQ(Current(animator), "B");
    // GetBool reads the trigger's flag: taking the transition has cleared it.
    EXPECT_FALSE(animator.GetBool("Fire"));
    // B's way back waits on the same trigger, so three quiet frames in B show that nothing of the
    // first firing is left.
    Frames(3);
    EXPECT_EQ(Current(animator), "B");
    // A new firing works again, this time over B's transition to A.
    animator.SetTrigger("Fire");
    Frames(1);
    EXPECT_EQ(Current(animator), "A");
}

// The counterpart of TriggerIsTakenOnce: a transition that is taken uses up a trigger but leaves a
// Bool as it was.
TEST_F(StateMachineTest, BoolsStaySetWhenTaken) {
    AnimatorState a = ClipState("A", "a");
    a.transitions.push_back(To(1, {{0, Mode::If, 0}}));
    Animator& animator = Animate({a, ClipState("B", "b")}, TwoClips(), {Param("Aim", Type::Bool)});
    animator.SetBool("Aim", true);
    Frames(1);
    EXPECT_TRUE(animator.GetBool("Aim"));
}

TEST_F(StateMachineTest, AnyStateLeavesEveryStateFirst) {
    AnimatorState a = ClipState("A", "a");
    a.transitions.push_back(To(1, {{1, Mode::If, 0}}));  // A -> B on Walk
    // Given to Animate in the separate any-state list, not to a state. It targets state 2, Dead,
    // on parameter 0.
    AnimatorTransition die = To(2, {{0, Mode::If, 0}});
    // The Dead parameter is a Bool and stays true, so without this the transition would hold again
    // in each frame and keep restarting the state.
    die.canTransitionToSelf = false;
    Animator& animator = Animate({a, ClipState("B", "b"), ClipState("Dead", "a")}, TwoClips(),
                                 {Param("Dead", Type::Bool), Param("Walk", Type::Bool)}, {die});
    animator.SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(Current(animator), "B");
    // B has no transitions of its own, so only the any-state one can lead out of it.
    animator.SetBool("Dead", true);
    Frames(1);
    EXPECT_EQ(Current(animator), "Dead");
    // Not to itself: the state runs on instead of restarting every frame.
    Frames(3);
    EXPECT_EQ(Current(animator), "Dead");
    // The state was entered at time 0 and then ran three frames of 0.1 s on a one-second clip,
    // giving 0.3. A restart in each frame would leave it at 0.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, kTol);
}

TEST_F(StateMachineTest, AnyStateToSelfRestartsOnATrigger) {
    // Targets the only state there is. canTransitionToSelf stays as To leaves it, and the test
    // relies on that allowing a restart.
    AnimatorTransition hit = To(0, {{0, Mode::If, 0}});
    Animator& animator =
        Animate({ClipState("Hit", "a")}, TwoClips(), {Param("Hit", Type::Trigger)}, {hit});
    Frames(5);
    animator.SetTrigger("Hit");
    // Without the restart this frame would read 0.6; the frame that takes the transition reads 0.
    Frames(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0, kTol);
    // The trigger was used up by the restart, so time runs on: two frames give 0.2.
    Frames(2);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, kTol);
}

TEST_F(StateMachineTest, StateSpeedAndLoop) {
    AnimatorState a = ClipState("A", "slide");
    a.speed = 2;
    a.loop = false;
    Animator& animator = Animate({a}, {SlideClip("slide", "Hips", {0, 1, 0}, {1, 1, 0})});
    // Three frames of 0.1 s at speed 2 are 0.6 s of the one-second slide from x = 0 to x = 1.
    Frames(3);
    EXPECT_NEAR(HipsX(), 0.6f, kTol);
    // Eight frames at speed 2 make 1.6. The pose stops at the last key while normalizedTime goes
    // on counting; a looping state would show x = 0.6 instead.
    Frames(5);  // past the end: holds the last key
    EXPECT_NEAR(HipsX(), 1, kTol);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.6f, kTol);
}

TEST_F(StateMachineTest, BlendTreeChildrenPlayInStepOverTheirWeightedLength) {
    AnimatorState move;
    move.name = "Move";
    move.blendTree.type = BlendTreeType::Simple1D;
    move.blendTree.parameterX = 0;
    // The second value is each clip's place on the Speed axis, so a Speed of 0.5 lies midway
    // between 0 and 1 and weighs both clips equally.
    move.blendTree.children = {{"walk", 0, {}, 1}, {"run", 1, {}, 1}};
    // Walk: 1 m in 1 s; run: 2 m in 2 s. Half of each: a 1.5 s cycle.
    Animator& animator = Animate({move},
                                 {SlideClip("walk", "Hips", {0, 1, 0}, {1, 1, 0}, 1),
                                  SlideClip("run", "Hips", {0, 1, 0}, {2, 1, 0}, 2)},
                                 {Param("Speed", Type::Float)});
    animator.SetFloat("Speed", 0.5f);
    Frames(6, 0.125);  // 0.75 s: half the cycle
    // The cycle is 0.5 * 1 s + 0.5 * 2 s = 1.5 s, and 0.75 s is half of it.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, kTol);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).length, 1.5f, kTol);
    // Walk stands at 0.5 m and run at 1 m, so the mix is 0.75 m.
    EXPECT_NEAR(HipsX(), 0.5f * 0.5f + 0.5f * 1.0f, kTol);  // each child half way through
}

}  // namespace
}  // namespace anim_test
