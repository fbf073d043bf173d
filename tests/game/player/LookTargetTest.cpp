#include "PlayerFixture.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {

class LookTargetTest : public PlayerFixture {
protected:
    Kestrune::NGMouseLook& look() { return controller().MouseLook(); }
    platform::Transform& camera() { return controller().Camera()->transform(); }

    // Turns the camera to `degrees` of pitch (positive looks down) by look input.
    void PitchTo(float degrees) {
        // Moving the look input up turns the camera up: -degrees of pitch, at 2 degrees a unit.
        input->SetVirtualAxis("Mouse Y", -degrees / look().YSensitivity);
        Frames(1);
        input->SetVirtualAxis("Mouse Y", 0);
        Frames(1);
    }
};

TEST_F(LookTargetTest, RecoilAndLeanWriteTheTargetsComponentsWhichTheViewKeeps) {
    // The camera target is held as the pitch clamp leaves it (w = 1, x = tan of half the
    // pitch), so recoil's lowering of x turns the view by the same amount of x at every pitch,
    // and lean's z is the roll as written.
    struct Case {
        float pitch;   // degrees, positive down
        float recoil;  // taken off the target's x
        float lean;    // the target's z
    };
    const Case cases[] = {{0, 0.02f, 0},   {30, 0.02f, 0}, {-30, 0.02f, 0},     {60, 0.05f, 0},
                          {-60, 0.05f, 0}, {45, 0, 0.1f},  {-45, 0.03f, -0.1f}, {80, 0.1f, 0.05f}};
    World();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " recoil " << c.recoil << " lean " << c.lean);
        look().m_CameraTargetRot = platform::Quaternion::Identity();
        PitchTo(c.pitch);
        const float x0 = std::tan(0.5f * c.pitch * platform::Mathf::Deg2Rad);
        ASSERT_NEAR(look().m_CameraTargetRot.x, x0, 1e-4);
        ASSERT_NEAR(look().m_CameraTargetRot.w, 1, 1e-6);

        look().m_CameraTargetRot.x -= c.recoil;
        look().m_CameraTargetRot.z = c.lean;
        Frames(1);
        const platform::Quaternion target = look().m_CameraTargetRot;
        EXPECT_NEAR(target.x, x0 - c.recoil, 1e-4) << "the kick stays as strong as written";
        EXPECT_NEAR(target.z, c.lean, 1e-6) << "the lean stays as written";
        EXPECT_NEAR(target.w, 1, 1e-6);
        const platform::Quaternion shown =
            platform::Quaternion{x0 - c.recoil, 0, c.lean, 1}.normalized();
        EXPECT_NEAR(platform::Quaternion::Angle(camera().localRotation(), shown), 0, 0.05)
            << "the camera shows the target";
        EXPECT_NEAR(platform::Quaternion::Dot(camera().localRotation(), camera().localRotation()),
                    1, 1e-5)
            << "as a unit rotation";
        look().m_CameraTargetRot.z = 0;
    }
}

TEST_F(LookTargetTest, ARotationGivenToThePlayerFromOutsideIsKept) {
    // A respawn turns the player; with the controls free or locked (dead) at that moment.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        World();
        input->SetVirtualAxis("Mouse X", 10);  // some turning first
        Frames(3);
        input->SetVirtualAxis("Mouse X", 0);
        Frames(1);
        controller().lockMovement = locked;
        const platform::Quaternion given = platform::Quaternion::Euler(0, 135, 0);
        player().SetRotation(given);
        Frames(1);
        controller().lockMovement = false;
        Frames(2);
        EXPECT_NEAR(platform::Quaternion::Angle(player().rotation(), given), 0, 0.01)
            << "the next frames do not undo it";
        input->SetVirtualAxis("Mouse X", 5);
        Frames(1);
        input->SetVirtualAxis("Mouse X", 0);
        EXPECT_NEAR(platform::Quaternion::Angle(player().rotation(),
                                                platform::Quaternion::Euler(0, 145, 0)),
                    0, 0.01)
            << "looking goes on from there";
    }
}

}  // namespace
