/*
 * Drives the player with axes and keys and reads back what the weapon animation reports: state
 * name, movement number, sight and reload parameters, and the lift during a jump. The weapon tests
 * set up a range, feed input, let frames pass and only then look at the weapon, since input takes
 * effect as frames run. The last test exercises the state machine alone, without a scene.
 */
#include "AttackFixture.h"
#include "game/utility/FiniteStateMachine.h"

namespace {

class AnimationStateTest : public AttackFixture {
protected:
    void Axes(float h, float v) {
        input->SetVirtualAxis("Horizontal", h);
        input->SetVirtualAxis("Vertical", v);
    }
};

// Steps of play in order; each row changes the input and reads the weapon after a few frames.
TEST_F(AnimationStateTest, TheActiveStateFollowsThePlayerInOrderOfPrecedence) {
    struct Step {
        float h, v;
        bool sprint, sight;
        const char* state;
        int movement;
        const char* what;
    };
    // The rows share one running scene, so their order matters. Row two and row four hold the same
    // input, but the first comes from standing still and reads Idle, while the second follows a
    // walk and reads Run.
    const Step steps[] = {
        {0, 0, false, false, "Idle", 0, "standing still"},
        {0, 1, true, false, "Idle", 2, "a sprint from standing still runs but reports idle"},
        {0, 1, false, false, "Walk", 1, "walking forward"},
        {0, 1, true, false, "Run", 2, "then sprinting"},
        {1, 1, true, false, "Walk", 1, "sideways input while sprinting walks"},
        {0, 1, false, true, "Walk", 1, "aiming while walking: walk has precedence"},
        {0, 0, false, true, "Idle", 0, "aiming standing still"},
    };
    Range();
    Kestrune::WeaponAnimationSystem& weapon = Animation();
    for (const Step& s : steps) {
        Axes(s.h, s.v);
        input->QueueKey(304, s.sprint);
        input->QueueKey(kSightKey, s.sight);
        Frames(3);
        EXPECT_EQ(weapon.ActiveState(), s.state) << s.what;
        EXPECT_EQ(weapon.MovementParameter(), s.movement) << s.what;
        EXPECT_EQ(weapon.SightParameter(), s.sight) << s.what;
    }
}

TEST_F(AnimationStateTest, TheFirstSetFlagNamesTheState) {
    Range();
    Kestrune::WeaponAnimationSystem& weapon = Animation();
    const char* names[] = {"Idle", "Walk", "Run",     "Fire",   "Sight", "Reload",
                           "Fall", "Jump", "TakeOut", "Crouch", "TakeUp"};
    for (int first = 0; first < Kestrune::WeaponAnimationSystem::kStateCount; ++first) {
        weapon.stateValue = {};
        // Sets every flag from first upwards, so the lowest one has to win. With first = 3, Fire
        // to TakeUp are all set and the name must be Fire.
        for (int i = first; i < Kestrune::WeaponAnimationSystem::kStateCount; ++i)
            weapon.stateValue[i] = true;
        EXPECT_EQ(weapon.ActiveState(), names[first]);
    }
    weapon.stateValue = {};
    EXPECT_EQ(weapon.ActiveState(), "No active state");
}

TEST_F(AnimationStateTest, AManualReloadKeepsItsParameterUntilTheReloadEnds) {
    Range();
    Kestrune::WeaponReloadSystem& magazine = Magazine("AssaultRifle");
    // Leaves room in the magazine, so the reload has something to fill.
    magazine.bulletCount = 10;
    Tap({'r'});
    EXPECT_EQ(Animation().ReloadParameter(), 1);
    EXPECT_EQ(Animation().StateFlag(Kestrune::WeaponAnimationSystem::Reload), true);
    // Stops short of the reload's end; the further 0.4 s below carries the clock past it.
    Seconds(magazine.reloadTime - 0.2);
    EXPECT_EQ(Animation().ReloadParameter(), 1) << "kept while the reload runs";
    Seconds(0.4);
    EXPECT_EQ(Animation().ReloadParameter(), -1);
}

TEST_F(AnimationStateTest, TheWeaponLiftsInAJumpWithoutSway) {
    Range();
    Kestrune::WeaponAnimationSystem& weapon = Animation();
    // With sway off, a change in local height comes from the jump, so the rest height can be
    // compared directly.
    weapon.useSway = false;
    const float rest = weapon.transform().localPosition().y;
    input->QueueButton("Jump", true);
    Frames(12);
    input->QueueButton("Jump", false);
    EXPECT_GT(weapon.transform().localPosition().y, rest + 0.005f) << "lifted while airborne";
    Seconds(2.0);
    EXPECT_NEAR(weapon.transform().localPosition().y, rest, 1e-3f) << "settled after landing";
}

// Counts calls per method, so a test can tell which state ran and on which object.
struct Light {
    int on = 0, off = 0;
    void On() { ++on; }
    void Off() { ++off; }
};

TEST(FiniteStateMachineTest, RunsTheStateItHoldsAndKnowsItByObjectAndMethod) {
    using State = Kestrune::Utility::FiniteStateMachine::ActiveState;
    // Two objects of one type: equality has to compare the object as well as the method.
    Light a, b;
    Kestrune::Utility::FiniteStateMachine machine;
    machine.UpdateState();  // nothing set: nothing happens
    machine.SetState(State::Of<&Light::On>(a));
    machine.UpdateState();
    machine.UpdateState();
    EXPECT_EQ(a.on, 2);
    EXPECT_TRUE(machine.StateEquals(State::Of<&Light::On>(a)));
    EXPECT_FALSE(machine.StateEquals(State::Of<&Light::Off>(a))) << "another method";
    EXPECT_FALSE(machine.StateEquals(State::Of<&Light::On>(b))) << "another object";
    EXPECT_EQ(b.on, 0);
}

}  // namespace
