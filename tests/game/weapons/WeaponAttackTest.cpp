/*
 * Drives a player's weapons through the trigger and checks what each pull does: the rate of fire,
 * the bullets spent, the spread and climb of the aim, the markers for hits, and throws and zoom. A
 * test loads a range, optionally with targets and auto-fire, then holds or taps the trigger for
 * some frames and reads the shot counter, the magazine, the target's health or the camera. Key
 * presses are queued and take effect in the next frame, so frames have to run between a press and
 * its check. Changes to a gun's settings last for the scene that was loaded with it.
 */
#include <cmath>

#include "AttackFixture.h"
#include "platform/math/Quaternion.h"
#include "player/NGMouseLook.h"

namespace {

class WeaponAttackTest : public AttackFixture {};

TEST_F(WeaponAttackTest, HeldFireShootsAtTheCoolDownRate) {
    struct Case {
        float delay;
        int shots;  // in 1 s of held fire at 60 frames a second
    };
    // The rate is one shot per delay: 1 s / 0.25 s = 4. It is also capped at one shot a frame, so
    // a delay of 0.001 s gives 60 shots and not 1000.
    const Case cases[] = {{0.1f, 10}, {0.25f, 4}, {0.05f, 20}, {0.001f, 60}};
    Range();
    Kestrune::WeaponAttackSystem& gun = Attack();
    for (const Case& c : cases) {
        gun.delay = gun.s_Delay = c.delay;
        Magazine("AssaultRifle").bulletCount = 30;
        Magazine("AssaultRifle").maxBulletCount = 100;
        // More than the 60 shots of the fastest case, so the magazine does not run dry and
        // interrupt the count with a refill.
        Magazine("AssaultRifle").bulletCount = 100;
        Frames(1);  // the key goes down in the next frame: count from there
        input->QueueKey(kFireKey, true);
        Frames(1);
        // Read after the frame in which the key goes down, so a shot fired on the press itself is
        // left out of the rate.
        const int before = gun.shotsFired();
        Seconds(1.0);
        EXPECT_EQ(gun.shotsFired() - before, c.shots) << "delay " << c.delay;
        input->QueueKey(kFireKey, false);
        // Outlasts the longest delay of 0.25 s, so the next case starts with the gun ready to
        // fire.
        Seconds(0.5);
    }
}

TEST_F(WeaponAttackTest, EveryShotSpendsOneBulletWhateverThePellets) {
    Range(Target("Red", "RedTeamAI", 4));
    // Enough health to outlast both weapons, so the target is still there for the shotgun.
    HealthOf("Red").health = 10000;
    for (const char* weapon : {"AssaultRifle", "Shotgun"}) {
        Hold(weapon);
        Seconds(0.5);  // the shots start at the barrel: past the arms' take-out clip
        const int bullets = Magazine(weapon).BulletCount();
        const int hitsBefore = HealthOf("Red").hits;
        const int pellets = Attack(weapon).rayBullet->Numberbullet();
        Shoot();
        EXPECT_EQ(Magazine(weapon).BulletCount(), bullets - 1) << weapon;
        EXPECT_EQ(HealthOf("Red").hits - hitsBefore, pellets) << weapon << ": every ray hits";
        // Spread for several pellets comes from the bullet's own variance. Turning the muzzle as
        // well would shift the whole pattern off the aim.
        if (pellets > 1) {
            EXPECT_EQ(Attack(weapon).attackPoint->localRotation(), platform::Quaternion::Identity())
                << "the pellets leave the muzzle straight";
        }
    }
}

TEST_F(WeaponAttackTest, AnEmptyMagazineClicksAndRefillsWithoutFiring) {
    Range();
    Kestrune::WeaponReloadSystem& magazine = Magazine("AssaultRifle");
    magazine.bulletCount = 0;
    // Taken before the trigger is pulled, since the refill draws 30 bullets from it.
    const int reserve = magazine.ClipCount();
    Trigger(true);
    Frames(2);
    EXPECT_EQ(Attack().shotsFired(), 0);
    EXPECT_EQ(Animation().FireParameter(), 0);
    EXPECT_EQ(Animation().ReloadParameter(), 0) << "reload from empty in the same frame";
    EXPECT_EQ(Animation().ActiveState(), "Idle");
    // Letting go after two frames shows that the refill, once started, does not need the trigger
    // held.
    Trigger(false);
    Seconds(1.2);
    EXPECT_EQ(magazine.BulletCount(), 30) << "the click's 1 s refill";
    EXPECT_EQ(magazine.ClipCount(), reserve - 30);
    EXPECT_EQ(Animation().FireParameter(), -1);
}

TEST_F(WeaponAttackTest, RaysHurtOnlyTheRedTeamAndShowTheMarkers) {
    // Both markers start inactive, and the lookups below pass true so that inactive objects are
    // found as well.
    const std::string impact =
        R"(, {"name": "Impact", "children": [{"name": "Hit", "active": false}, {"name": "Kill", "active": false}]})";
    struct Case {
        const char* tag;
        bool hurt;
    };
    const Case cases[] = {
        {"RedTeamAI", true}, {"BlueTeamAI", false}, {"Untagged", false}, {"Player", false}};
    for (const Case& c : cases) {
        Range(Target("T", c.tag, 5) + impact);
        // At 25 damage a shot the first hit leaves 30 - 25 = 5, which shows the hit marker but not
        // the kill marker.
        HealthOf("T").health = 30;
        platform::GameObject& hit = *engine.Find("Impact/Hit", true);
        platform::GameObject& kill = *engine.Find("Impact/Kill", true);
        Trigger(true);
        Frames(2);
        Trigger(false);
        EXPECT_EQ(HealthOf("T").hits, c.hurt ? 1 : 0) << c.tag;
        EXPECT_EQ(hit.activeSelf(), c.hurt) << c.tag;
        EXPECT_FALSE(kill.activeSelf()) << c.tag;
        Seconds(0.35);
        EXPECT_FALSE(hit.activeSelf()) << "the hit marker shows for 0.3 s";
        if (c.hurt) {
            Shoot();  // 25 damage again: 30 - 50 is a kill
            // The shot above has already used up the health. This further hit shows the marker
            // anew, and the waits below are measured from it: still on after about 0.93 s, off
            // after about 1.13 s.
            Trigger(true);
            Frames(2);
            Trigger(false);
            EXPECT_TRUE(kill.activeSelf()) << "a hit at 0 health shows the kill marker again";
            Seconds(0.9);
            EXPECT_TRUE(kill.activeSelf());
            Seconds(0.2);
            EXPECT_FALSE(kill.activeSelf()) << "the kill marker shows for 1 s";
        }
    }
}

TEST_F(WeaponAttackTest, ARaySetsOffABarrel) {
    // Hung at a height of 1.7, on the line of the aim, so a single pull hits it without any
    // turning.
    Range(R"(, {"name": "B", "template": "props/Barrel", "position": [0, 1.7, 6]})");
    Trigger(true);
    Frames(2);
    Trigger(false);
    EXPECT_EQ(Count(R"("ev":"explosion")"), 1);
    EXPECT_EQ(engine.Find("B"), nullptr) << "gone with its blast";
}

TEST_F(WeaponAttackTest, AutoFireShootsAtAnEnemyUnderTheCentreAndNotThroughAWall) {
    struct Case {
        std::string scene;
        bool fires;
        bool flagAfter;  // the fire flag once the shots are over
        const char* what;
    };
    const std::string wall =
        R"(, {"name": "Wall", "position": [0, 1.7, 3], "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]})";
    // Firing and the flag are checked apart because of the barrel: the first shot destroys it, so
    // shots were fired but the flag has dropped again by the time it is read. A living target
    // keeps the flag set, and a wall at z = 3 hides the soldier at z = 8 from the centre ray.
    const Case cases[] = {
        {Target("Red", "RedTeamAI", 8), true, true, "a red soldier under the centre"},
        {Target("Red", "RedTeamAI", 8) + wall, false, false, "the same soldier behind a wall"},
        {Target("Blue", "BlueTeamAI", 8), false, false, "an ally"},
        {R"(, {"name": "B", "template": "props/Barrel", "position": [0, 1.7, 8]})", true, false,
         "a barrel, gone with the first shot"},
        {"", false, false, "the sky"},
    };
    for (const Case& c : cases) {
        Range(c.scene, true);
        Seconds(0.25);  // a few shots: their climb would lift the aim off a target in time
        EXPECT_EQ(game().Fire, c.flagAfter) << c.what;
        EXPECT_EQ(Attack().shotsFired() > 0, c.fires) << c.what;
    }
}

// Auto-fire held the trigger on a target and is switched off: the trigger is let go at once.
TEST_F(WeaponAttackTest, SwitchingAutoFireOffLetsGoOfTheTrigger) {
    Range(Target("Red", "RedTeamAI", 8), true);
    Seconds(0.1);
    // Without a held trigger at this point the checks below would pass for nothing.
    ASSERT_TRUE(game().Fire);
    game().AutoFire = false;
    Frames(1);
    // Counted after the one frame that the switch is given to take effect; from there on no
    // further shot is allowed.
    const int shots = Attack().shotsFired();
    Seconds(1);
    EXPECT_FALSE(game().Fire);
    EXPECT_EQ(Attack().shotsFired(), shots);
}

TEST_F(WeaponAttackTest, SpreadComesFromTheActiveStateRows) {
    Range();
    Kestrune::WeaponAttackSystem& gun = Attack();
    // The first pair bounds the pitch and the second the yaw, here within 3 and 2 degrees. Walk
    // comes first in the list with values of 9, so picking a row by position instead of by the
    // active state would break both limits.
    gun.spreadSystem.bulletSpreadParams = {{"Walk", 9, 9, 9, 9}, {"Idle", 3, -3, 2, -2}};
    std::vector<platform::Vector3> angles;
    engine.random().Seed(7);
    for (int i = 0; i < 4; ++i) {
        Shoot();
        const platform::Vector3 e = gun.attackPoint->localEulerAngles();
        // Euler angles are read as 0 to 360, so a small negative turn such as -2 comes back as 358
        // and is brought back to -2 before it is compared.
        const float pitch = e.x > 180 ? e.x - 360 : e.x;
        const float yaw = e.y > 180 ? e.y - 360 : e.y;
        EXPECT_LE(std::abs(pitch), 3.001f);
        EXPECT_LE(std::abs(yaw), 2.001f);
        angles.push_back(e);
    }
    EXPECT_NE(angles[0], angles[1]) << "drawn afresh every shot";
    // Starting the generator from the same seed has to repeat the four angles exactly, so the
    // spread must draw from the engine's generator and no other source.
    engine.random().Seed(7);
    for (int i = 0; i < 4; ++i) {
        Shoot();
        EXPECT_EQ(gun.attackPoint->localEulerAngles(), angles[i])
            << "the same seed, the same shots";
    }
    gun.spreadSystem.bulletSpreadParams = {{"Walk", 9, 9, 9, 9}};
    // Without a matching row the muzzle keeps the turn of the last shot; it is not set back to
    // straight.
    const platform::Quaternion kept = gun.attackPoint->localRotation();
    Shoot();
    EXPECT_EQ(gun.attackPoint->localRotation(), kept) << "no row for Idle: the muzzle stays";
}

TEST_F(WeaponAttackTest, TheClimbAccumulatesShotByShotAndIsTheSameAtEveryPitch) {
    Range();
    Kestrune::WeaponAttackSystem& gun = Attack();
    Kestrune::NGMouseLook& look = controller().MouseLook();
    // Each shot climbs by the speed times one frame, as a change of the rotation's x component and
    // not in degrees.
    const float perShot = gun.spreadSystem.speed * static_cast<float>(kFrame);
    ASSERT_GT(perShot, 0);
    for (float pitch : {-40.0f, 0.0f, 35.0f}) {
        // The starting pitch goes through the look's own clamp, so `before` is taken from a
        // rotation in the form the look itself produces.
        look.m_CameraTargetRot =
            look.ClampRotationAroundXAxis(platform::Quaternion::Euler(pitch, 0, 0));
        const float before = look.m_CameraTargetRot.x;
        for (int shot = 1; shot <= 3; ++shot) {
            Shoot();
            // Measured from the start of the series, not from the previous shot: the third shot
            // has to stand at three steps, so nothing may recover in between.
            EXPECT_NEAR(before - look.m_CameraTargetRot.x, perShot * shot, 1e-5f)
                << "pitch " << pitch << ", shot " << shot;
        }
    }
    gun.spreadSystem.lockCamera = true;
    const float locked = look.m_CameraTargetRot.x;
    Shoot();
    EXPECT_EQ(look.m_CameraTargetRot.x, locked) << "a locked camera does not climb";
}

TEST_F(WeaponAttackTest, AThrowSpendsAtThePullAndThrowsLater) {
    Range();
    Hold("Grenade");
    Kestrune::WeaponAttackSystem& hand = Attack("Grenade");
    const int bullets = Magazine("Grenade").BulletCount();
    Trigger(true);
    Frames(2);
    Trigger(false);
    EXPECT_EQ(Magazine("Grenade").BulletCount(), bullets - 1);
    EXPECT_EQ(engine.Find("Grenade(Clone)"), nullptr) << "not yet thrown";
    // attackRange serves here as the seconds between the pull and the throw, not as a distance.
    // The extra 0.05 s carries the wait past that moment.
    Seconds(hand.attackRange + 0.05);
    EXPECT_NE(engine.FindObjectOfType<Kestrune::Grenade>(), nullptr);
}

TEST_F(WeaponAttackTest, AimingZoomsTheCameraAndGivesTheViewBack) {
    Range();
    platform::Camera& camera = *controller().Camera();
    const float normal = camera.fieldOfView;
    input->QueueKey(kSightKey, true);
    Seconds(1.0);
    // The zoom only has to come within half a degree of the sight's view, whereas the return below
    // has to end on the starting value.
    EXPECT_NEAR(camera.fieldOfView, Animation().sightFieldOfView, 0.5f);
    input->QueueKey(kSightKey, false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(camera.fieldOfView, normal);
}

}  // namespace
