/*
 * Checks the player's walking, sprinting, jumping, footstep sounds and pushing of loose bodies by
 * feeding the input layer and watching the result. World() builds the scene from a ground
 * material, extra objects and a start position, and SpeedWith() holds a stick direction and
 * returns the speed reached. What cannot be read from the player's position or state is counted in
 * the event log. A test that needs a second scene calls TearDown() before the next World().
 */
#include "PlayerFixture.h"

namespace {

class ControllerTest : public PlayerFixture {};

TEST_F(ControllerTest, WalksAndSprintsOnlyStraightForward) {
    World();
    struct Case {
        float h, v;
        bool sprint, aim;
        float speed;
        const char* what;
    };
    // Unnormalised, the last two rows would give about 5.7 and 2.8 instead of 4, since (1, 1) is
    // 1.41 long and (0.5, 0.5) is 0.71.
    const Case cases[] = {
        {0, 1, false, false, 4, "walk forward"},
        {0, 1, true, false, 7, "sprint forward"},
        {1, 0, true, false, 4, "sprint sideways walks"},
        {0, -1, true, false, 4, "sprint backwards walks"},
        {0, 1, true, true, 4, "sprint while aiming walks"},
        {1, 1, false, false, 4, "a diagonal (1, 1) is normalised"},
        {0.5f, 0.5f, false, false, 4, "a half stick still walks: the direction is normalised"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SpeedWith(c.h, c.v, c.sprint, c.aim), c.speed, 0.15) << c.what;
}

TEST_F(ControllerTest, SprintingStandingStillCountsAsRunning) {
    World();
    // No stick is pushed here, so the running state has to follow from the key alone and not from
    // any speed.
    input->QueueKey(304, true);
    Frames(3);
    EXPECT_TRUE(controller().IsRunning());
    EXPECT_FALSE(controller().IsWalking());
}

TEST_F(ControllerTest, AJumpPressedInTheAirFiresOnLanding) {
    World("", "", "[0, 3, 0]");
    // Placed 3 m up: the settle frames dropped it; lift it again and press jump mid-fall.
    player().SetPosition({0, 3, 0});
    // Ten frames are a sixth of a second, too short to fall 3 m, so the press comes while the
    // player is still airborne.
    Frames(10);
    ASSERT_FALSE(controller().FPCharacterController()->isGrounded());
    input->QueueButton("Jump", true);
    Frames(1);
    input->QueueButton("Jump", false);
    EXPECT_EQ(Count("\"ev\":\"jump\""), 0) << "no jump in the air";
    Seconds(1);
    const std::string log = events.str();
    const size_t land = log.find("\"ev\":\"land\"");
    const size_t jump = log.find("\"ev\":\"jump\"");
    ASSERT_NE(land, std::string::npos);
    ASSERT_NE(jump, std::string::npos);
    EXPECT_LT(land, jump) << "the pending jump fires on the first grounded step";
}

TEST_F(ControllerTest, AJumpRisesAboutOneAndAHalfBodyLengthsOfAStep) {
    World();
    const float ground = player().position().y;
    input->QueueButton("Jump", true);
    Frames(1);
    input->QueueButton("Jump", false);
    float top = ground;
    // The height is sampled every frame for a second and a half and the highest kept, so the
    // moment of the peak need not be known.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        top = std::max(top, player().position().y);
    }
    EXPECT_NEAR(top - ground, 1.2f, 0.15f);
}

TEST_F(ControllerTest, FootstepsFollowTheGroundMaterial) {
    struct Case {
        const char* material;
        const char* clip;
    };
    const Case cases[] = {
        {"", "step_dirt"}, {"Wood", "step_wood"}, {"Metal", "step_metal"}, {"Glass", nullptr}};
    for (const Case& c : cases) {
        // The silent Glass case comes after Metal has made its steps, so its count of 0 holds only
        // if each world starts with an empty log.
        TearDown();
        World(c.material);
        SpeedWith(0, 1, false, false, 2);
        if (c.clip == nullptr) {
            EXPECT_EQ(Count("\"footstep\""), 0) << "a material with no sounds is silent";
        } else {
            EXPECT_GE(Count(std::string("\"clip\":\"") + c.clip + "\""), 3) << c.material;
            // Equal counts mean that no other clip was mixed in with the expected one.
            EXPECT_EQ(Count("\"footstep\""), Count(std::string("\"clip\":\"") + c.clip + "\""));
        }
    }
}

TEST_F(ControllerTest, EveryMatchingSurfaceEntryPlays) {
    World("Wood");
    controller().surfaceList.push_back({"Wood", {"step_concrete"}});
    SpeedWith(0, 1, false);
    EXPECT_EQ(Count("\"clip\":\"step_wood\""), Count("\"clip\":\"step_concrete\""));
    // The equality above would also hold at 0 and 0, so this makes sure that steps were really
    // heard.
    EXPECT_GT(Count("\"clip\":\"step_concrete\""), 0);
}

TEST_F(ControllerTest, LockedMovementNeitherTurnsNorWalksNorSounds) {
    World();
    controller().lockMovement = true;
    const platform::Quaternion before = player().rotation();
    input->AddFrameAxis("Mouse X", 10);
    EXPECT_LT(SpeedWith(0, 1, false), 0.01f);
    EXPECT_EQ(player().rotation(), before);
    EXPECT_EQ(Count("\"footstep\""), 0);
}

TEST_F(ControllerTest, PushesACrateFromTheSideButNotByStandingOnIt) {
    // The text starts with a comma because it continues the scene's list of objects. The crate's
    // near face is at z = 3 - 0.5 = 2.5, within reach of two seconds' walk at 4 m/s.
    World("", R"(, {"name": "Crate", "position": [0, 0.5, 3], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 2}]})");
    platform::Transform& crate = engine.Find("Crate")->transform();
    const float start = crate.position().z;
    SpeedWith(0, 1, false, false, 2);
    EXPECT_GT(crate.position().z, start + 0.3f) << "walked into it";

    TearDown();
    // The crate's top is at 0.5 + 0.5 = 1 m, so the player is placed above it and comes to rest on
    // it. The crate has to be looked up again below, as the earlier reference belongs to the world
    // just torn down.
    World("", R"(, {"name": "Crate", "position": [0, 0.5, 0], "components": [
        {"type": "BoxCollider", "size": [1.4, 1, 1.4]}, {"type": "Rigidbody", "mass": 15}]})",
          "[0, 2.2, 0]");
    platform::Transform& under = engine.Find("Crate")->transform();
    const platform::Vector3 at = under.position();
    Seconds(1);
    EXPECT_LT((under.position() - at).magnitude(), 0.05f) << "standing on it does not push it";
}

}  // namespace
