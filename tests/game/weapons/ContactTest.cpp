/*
 * Covers damage that comes from physical contact: shells that hit or time out, launched shells, a
 * melee blade, and a grenade next to the player. Bodies are given a velocity and the simulation
 * runs until they meet, after which health, velocities and logged events are compared. Gravity is
 * switched off on the shells and blades built here, so they fly straight at the height they were
 * placed. A small test of sound playback sits among them.
 */
#include "../player/PlayerFixture.h"
#include "ImpactFixture.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/AudioHandler.h"
#include "weapons/ProjectileLauncher.h"

namespace {

using platform::Vector3;

// A shell like the launcher's, with the settings given.
std::string Shell(const std::string& settings) {
    // The settings come last, so an entry there can repeat an earlier one. The lifetime test
    // relies on this: its 0.5 has to win over the 5 written here.
    return R"({"name": "Shell", "components": [{"type": "SphereCollider", "radius": 0.05},
        {"type": "Rigidbody", "mass": 0.25, "useGravity": false},
        {"type": "PhysicsBullet", "damage": 10, "lifetime": 5)" +
           settings + "}]}";
}

class ContactTest : public ImpactFixture {
protected:
    platform::Rigidbody& BodyOf(const std::string& name) {
        return *Object(name).GetComponent<platform::Rigidbody>();
    }
};

TEST_F(ContactTest, AShellDamagesWhatItTouchesAndAgainInItsBlast) {
    Scene(Box("Target", "[0, 1, 4]", "Metal", true) + ", " + Shell(R"(, "destroyOnHit": true)"));
    platform::GameObject& shell = Object("Shell");
    // The shell is built without a position, so it is lifted to the target's height before it gets
    // its speed. At 20 m/s it covers the 4 m in about 0.2 s, well within the wait.
    shell.transform().SetPosition({0, 1, 0});
    BodyOf("Shell").SetVelocity({0, 0, 20});
    Seconds(0.5);
    EXPECT_EQ(engine.Find("Shell"), nullptr) << "gone at its first contact";
    // Radius 0 still finds the target it touches: once for the contact, once for the blast.
    EXPECT_EQ(HealthOf("Target").hits, 2);
    EXPECT_EQ(Count("\"decal\":\"\""), 0);
}

TEST_F(ContactTest, AShellWithoutContactsEndsWithItsLifetime) {
    Scene(Shell(R"(, "lifetime": 0.5)"));
    Object("Shell").transform().SetPosition({0, 5, 0});
    Seconds(0.45);
    EXPECT_NE(engine.Find("Shell"), nullptr);
    Seconds(0.1);
    EXPECT_EQ(engine.Find("Shell"), nullptr);
}

TEST_F(ContactTest, ALaunchedShellPassesOverItsShooterAndBurstsOnTheTarget) {
    Scene(Box("Shooter", "[0, 1, 0]", "", true, "[1, 2, 1]") + ", " +
          Box("Target", "[0, 1, 6]", "", true));
    // The start point, 0.3 m ahead of the shooter's centre, is still inside its box, which reaches
    // 0.5 m. Without the shooter passed along, the shell could burst on the one who fired it.
    Kestrune::ProjectileLaunch launch{{0, 1, 0.3f}, Vector3::Forward(), 5, &Object("Shooter")};
    platform::GameObject* shell =
        Kestrune::ProjectileLauncher::Launch(engine, "weapons/LauncherShell", launch);
    ASSERT_NE(shell, nullptr) << errors;
    // An impulse of 5 on a mass of 0.25 gives 20 m/s.
    EXPECT_NEAR(BodyOf(shell->name()).velocity().z, 20, 0.1f) << "impulse / mass";
    Seconds(1);
    EXPECT_EQ(HealthOf("Shooter").hits, 0) << "launched from inside its shooter";
    EXPECT_EQ(HealthOf("Target").hits, 2);
    // An unknown shell name yields null and leaves the name in the error text.
    EXPECT_EQ(Kestrune::ProjectileLauncher::Launch(engine, "weapons/NoSuchShell", launch), nullptr);
    EXPECT_NE(errors.find("NoSuchShell"), std::string::npos);
}

TEST_F(ContactTest, AMeleeStrikeDamagesOnEveryContactAndKnocksBackAgainstTheFacing) {
    // The dummy is turned 90 degrees about Y, so its forward is +X while the knife travels along
    // +Z. A push towards -X can then only come from the dummy's facing, not from the knife's
    // direction.
    Scene(R"({"name": "Knife", "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "size": [0.05, 0.05, 0.3]},
                {"type": "Rigidbody", "mass": 0.5, "useGravity": false},
                {"type": "AudioSource"},
                {"type": "MeleeWeapon", "damage": 35, "force": 3, "weaponHitSurface": [
                    {"SurfaceName": "Flesh", "HitDecal": [], "HitSound": ["impact_flesh"]}]}]},
            {"name": "Dummy", "position": [0, 1, 1.5], "rotation": [0, 90, 0], "components": [
                {"type": "BoxCollider", "size": [0.6, 1.8, 0.4], "sharedMaterial": "Flesh"},
                {"type": "Rigidbody", "mass": 1, "useGravity": false},
                {"type": "TestHealth"}]})");
    BodyOf("Knife").SetVelocity({0, 0, 6});
    Seconds(0.4);
    EXPECT_EQ(HealthOf("Dummy").lost(), 35) << "one contact, one strike";
    EXPECT_LT(BodyOf("Dummy").velocity().x, -1) << "pushed against its own forward (+X)";
    EXPECT_EQ(Count("\"clip\":\"impact_flesh\""), 1);
    // A second swing is a new contact.
    BodyOf("Dummy").SetVelocity({0, 0, 0});
    // Motion left from the first strike is cleared, and the knife is put 1 m back from wherever
    // the dummy has drifted to. The gap ends the old contact, so the next touch counts as new and
    // the total becomes 2 * 35 = 70.
    BodyOf("Dummy").SetAngularVelocity({0, 0, 0});
    const Vector3 dummy = Object("Dummy").transform().position();
    Object("Knife").transform().SetPosition(dummy - Vector3{0, 0, 1});
    BodyOf("Knife").SetVelocity({0, 0, 6});
    Seconds(0.4);
    EXPECT_EQ(HealthOf("Dummy").lost(), 70);
}

TEST_F(ContactTest, PlaySoundUsesTheOwnSourceAndWithoutOneDoesNothing) {
    Scene(R"({"name": "WithSource", "components": [{"type": "AudioSource"},
                {"type": "AudioHandler"}]},
            {"name": "Without", "components": [{"type": "AudioHandler"}]})");
    for (const char* name : {"WithSource", "Without"}) {
        auto* handler = Object(name).GetComponent<Kestrune::AudioHandler>();
        // The call must succeed in both cases: a missing audio source is no error.
        EXPECT_TRUE(engine.types().Call(*handler, "PlaySound", std::string("reload"))) << name;
    }
    EXPECT_EQ(Object("WithSource").GetComponent<platform::AudioSource>()->clip, "reload");
}

// Uses the player's fixture, because the damage has to reach the real player health and not a test
// counter.
class PlayerBlastTest : public PlayerFixture {};

TEST_F(PlayerBlastTest, AGrenadeHurtsThePlayerToo) {
    World("", R"(, {"name": "Grenade", "position": [2, 0.3, 0], "components": [
        {"type": "SphereCollider", "radius": 0.06}, {"type": "Rigidbody", "mass": 0.4},
        {"type": "Grenade", "radius": 6, "power": 100, "damage": 30, "time": 1}]})");
    Seconds(1);
    EXPECT_EQ(health().Health(), 70);
    EXPECT_EQ(Count("\"explosion\""), 1);
}

}  // namespace
