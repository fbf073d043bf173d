/*
 * Checks how the player's view moves: the pitch limit of the mouse look, the wider field of view
 * while sprinting, the walking bob and the dip on landing. World() has to run before the
 * controller or its camera is used. The walking bob is a separate object fed its speed and time
 * step by hand, while the landing dip is the controller's own and runs as a coroutine that engine
 * steps advance.
 */
#include "PlayerFixture.h"

#include "player/NGCurveControlledBob.h"
#include "player/NGLerpControlledBob.h"

namespace {

class CameraMotionTest : public PlayerFixture {};

TEST_F(CameraMotionTest, LookingUpOrDownStopsAtNinetyDegreesAndYawIsFree) {
    World();
    auto& look = controller().MouseLook();
    platform::Transform& camera = controller().Camera()->transform();
    input->SetVirtualAxis("Mouse Y", 10);  // 20 degrees up a frame
    input->SetVirtualAxis("Mouse X", 10);
    Frames(1);
    // Taken one frame after the axes are set, so that exactly 30 turning frames follow: 30 * 20 =
    // 600 degrees.
    const platform::Quaternion yawStart = player().rotation();
    Frames(30);
    input->SetVirtualAxis("Mouse Y", 0);
    input->SetVirtualAxis("Mouse X", 0);
    // Clamping the camera's rotation again changes nothing (the clamp's form has w = 1).
    EXPECT_NEAR(look.ClampRotationAroundXAxis(camera.localRotation()).normalized().x,
                camera.localRotation().x, 1e-5);
    const float pitch = camera.localEulerAngles().x;
    // Looking up is negative pitch, read back as 360 - 90 = 270. The 31 frames ask for 620
    // degrees, far past the limit.
    EXPECT_NEAR(pitch, 270, 0.5) << "straight up, and no further";
    EXPECT_NEAR(platform::Quaternion::Angle(player().rotation(),
                                            yawStart * platform::Quaternion::Euler(0, 600, 0)),
                0, 0.5)
        << "30 frames of 20 degrees of yaw";
}

TEST_F(CameraMotionTest, AKickStoppedEarlyReturnsExactlyToTheOriginalFieldOfView) {
    World();
    platform::Camera& camera = *controller().Camera();
    const float original = camera.fieldOfView;
    input->SetVirtualAxis("Vertical", 1);
    Frames(10);
    input->QueueKey(304, true);
    Seconds(0.3);
    EXPECT_GT(camera.fieldOfView, original) << "widens while sprinting";
    input->QueueKey(304, false);
    Seconds(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, original);
}

TEST_F(CameraMotionTest, TheHeadBobCycleWrapsByOneCycleLength) {
    Kestrune::NGCurveControlledBob bob;
    World();
    bob.Setup(*controller().Camera(), 5);
    EXPECT_FLOAT_EQ(bob.m_Time, 2);
    for (int i = 0; i < 1000; ++i) {
        bob.DoHeadBob(11, 0.02f);
        // Both bounds are checked on each call, so a wrap that overshoots 2 or falls below 0 fails
        // at the step that does it.
        ASSERT_LE(bob.m_CyclePositionX, 2);
        ASSERT_GE(bob.m_CyclePositionX, 0);
    }
    const platform::Vector3 p = bob.DoHeadBob(0, 0.02f);
    EXPECT_EQ(p.z, 0) << "the bobbed camera sits at local z 0";
}

TEST_F(CameraMotionTest, ALandingDipLastsTwiceItsDurationAndEndsAtZero) {
    World();
    Kestrune::NGLerpControlledBob& dip = controller().m_JumpBob;
    dip.BobDuration = 0.1f;
    dip.BobAmount = 0.2f;
    controller().StartCoroutine(dip.DoBobCycle(engine));
    int steps = 0;
    float deepest = 0;
    // The offset is tested after a step, as it may be 0 before the coroutine moves it. The cap of
    // 50 steps, one second, ends the loop if the dip does not.
    do {
        engine.Step(0.02);  // one physics step a frame
        ++steps;
        deepest = std::max(deepest, dip.Offset());
    } while (dip.Offset() > 0 && steps < 50);
    // Each half ends on the first step at or past its duration (its clock adds up 0.02 s steps).
    EXPECT_NEAR(steps * 0.02, 2 * dip.BobDuration, 2 * 0.02 + 1e-6);
    EXPECT_GT(deepest, 0.1f);
    EXPECT_EQ(dip.Offset(), 0);
}

}  // namespace
