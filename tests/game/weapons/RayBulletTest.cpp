/*
 * Fires ray bullets into small scenes described as text and checks what a hit leaves behind:
 * decals, sounds, damage and a push. A test builds its scene first, then fires through the
 * fixture's helper, or with a hand-filled shot when it needs a sound source, a shooter or a target
 * tag. Results are read from the event log, the health counters and the decals, which become
 * children of the object they hit. Firing returns the number of rays that struck something,
 * whether or not they did damage. The last test loads the bullets as assets and checks the errors
 * for malformed ones.
 */
#include <cmath>

#include "ImpactFixture.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Grenade.h"

namespace {

using platform::Vector3;

class RayBulletTest : public ImpactFixture {};

TEST_F(RayBulletTest, EachSurfaceGetsItsDecalAndSound) {
    struct Case {
        const char* material;
        const char* decal;  // nullptr: nothing is left
        const char* clip;
    };
    const Case cases[] = {{"Concrete", "decals/HoleConcrete", "impact_concrete"},
                          {"Metal", "decals/HoleMetal", "impact_metal"},
                          {"Wood", "decals/HoleWood", "impact_wood"},
                          {"Grass", "decals/HoleDirt", "impact_dirt"},
                          {"Flesh", "decals/HitFlesh", "impact_flesh"},
                          {"Glass", nullptr, nullptr},  // a material the table does not know
                          {"", nullptr, nullptr}};      // no material at all
    const Kestrune::RayBullet& rifle = Bullet("bullets/Rifle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        // Each case relies on a fresh event log: Glass expects no impact event although the five
        // cases before it produced theirs.
        Scene(Box("Wall", "[0, 1, 5]", c.material, false, "[4, 2, 0.2]"));
        ASSERT_EQ(Fire(rifle, {0, 1, 0}, Vector3::Forward()), 1);
        // An unmatched surface still stops the ray, so Fire has returned 1 above; it just logs no
        // impact.
        if (c.decal == nullptr) {
            EXPECT_EQ(Count("\"impact\""), 0);
            continue;
        }
        EXPECT_EQ(Count("\"clip\":\"" + std::string(c.clip) + "\""), 0)
            << "no sound without the shooter's audio source";
        ASSERT_EQ(Count("\"decal\":\"" + std::string(c.decal) + "\""), 1) << events.str();
        platform::Transform& wall = Object("Wall").transform();
        ASSERT_GE(wall.childCount(), 1);
        // The newest decal is the last child. The wall is centred at z = 5 and 0.2 thick, so its
        // near face lies at 5 - 0.1 = 4.9.
        const platform::Transform& hole = *wall.GetChild(wall.childCount() - 1);
        EXPECT_NEAR(hole.position().z, 4.9f, 1e-3f) << "on the near face";
        EXPECT_NEAR(Vector3::Dot(hole.forward(), Vector3::Back()), 1, 1e-4f)
            << "facing out of the surface";
    }
}

TEST_F(RayBulletTest, SoundPlaysOnTheShootersSourceAndTwoRowsOfOneSurfaceBothApply) {
    Scene(Box("Wall", "[0, 1, 5]", "Metal", false, "[4, 2, 0.2]") +
          R"(, {"name": "Shooter", "components": [{"type": "AudioSource"}]})");
    Kestrune::RayBullet bullet;
    // The Wood row stands between the two Metal rows, so the lookup has to skip a mismatch and
    // carry on after a first match. The second Metal row has no clip, which is why two impacts
    // give one sound.
    bullet.bulletHitEffects = {{"Metal", {"decals/HoleMetal"}, {"impact_metal"}},
                               {"Wood", {"decals/HoleWood"}, {"impact_wood"}},
                               {"Metal", {"decals/HoleDirt"}, {}}};
    Kestrune::RayShot shot{{0, 1, 0}, Vector3::Forward()};
    shot.audioSource = Object("Shooter").GetComponent<platform::AudioSource>();
    ASSERT_EQ(bullet.Fire(engine, shot), 1);
    EXPECT_EQ(Count("\"impact\""), 2);
    EXPECT_EQ(Count("\"clip\":\"impact_metal\""), 1);
    EXPECT_EQ(Count("\"decal\":\"decals/HoleDirt\""), 1) << "the second Metal row too";
    EXPECT_EQ(Object("Wall").transform().childCount(), 2);
}

TEST_F(RayBulletTest, PelletsSpreadWithinTheVarianceAndEachDamages) {
    // The near face is at z = 9.9 and reaches 3 m to each side, so all eight pellets land as long
    // as the variance stays below about 16 degrees.
    Scene(Box("Target", "[0, 1, 10]", "Flesh", true, "[6, 6, 0.2]"));
    const Kestrune::RayBullet& shotgun = Bullet("bullets/Shotgun");
    ASSERT_EQ(shotgun.numberbullet, 8);
    EXPECT_EQ(Fire(shotgun, {0, 1, 0}, Vector3::Forward()), 8);
    EXPECT_EQ(HealthOf("Target").hits, 8);
    // The full damage counts for each pellet: there is no falloff with distance and no sharing of
    // one bullet's damage among the rays.
    EXPECT_EQ(HealthOf("Target").lost(), 8 * shotgun.damage);
    // Every hole within the variance cone (both angles at most `variance`) around the aim.
    const float reach = 9.9f * std::tan(shotgun.variance * 3.14159265f / 180) * 1.05f;
    // The upper bounds alone would also pass if all pellets flew dead straight, so the widest hole
    // has to be measurably off the axis.
    float widest = 0;
    for (const platform::Transform* hole : Object("Target").transform().children()) {
        EXPECT_LE(std::abs(hole->position().x), reach);
        EXPECT_LE(std::abs(hole->position().y - 1), reach);
        widest = std::max(widest, std::abs(hole->position().x));
    }
    EXPECT_GT(widest, 0.01f) << "pellets do spread";
}

TEST_F(RayBulletTest, OnePelletFliesStraightAndOutOfRangeMisses) {
    Scene(Box("Target", "[0, 1, 20]", "Concrete", true, "[2, 2, 0.2]"));
    // A copy, so that the changed variance and range do not reach the loaded asset.
    Kestrune::RayBullet bullet = Bullet("bullets/Rifle");
    bullet.variance = 30;  // ignored with a single pellet
    // The box's near face is at z = 19.9: a range of 19 falls short of it and 25 reaches it.
    bullet.range = 19;
    EXPECT_EQ(Fire(bullet, {0, 1, 0}, Vector3::Forward()), 0) << "the target is out of range";
    bullet.range = 25;
    EXPECT_EQ(Fire(bullet, {0, 1, 0}, Vector3::Forward()), 1);
    // The shot that missed left no decal, so child 0 is the hole of the second shot. At 30 degrees
    // a pellet could land up to 19.9 * tan(30) = 11.5 m off the axis.
    const platform::Transform& hole = *Object("Target").transform().GetChild(0);
    EXPECT_NEAR(hole.position().x, 0, 1e-4f);
    EXPECT_NEAR(hole.position().y, 1, 1e-4f);
}

TEST_F(RayBulletTest, PelletCountsOutsideTheLimitsAreClamped) {
    Scene(Box("Target", "[0, 1, 5]", "", true, "[20, 20, 0.2]"));
    Kestrune::RayBullet bullet;
    bullet.damage = 1;
    // Zero and negative counts still fire one ray, and a huge one stops at kMaxPellets, which
    // keeps the loop over the rays bounded.
    for (const auto& [count, rays] :
         {std::pair{0, 1}, {-5, 1}, {2'000'000'000, Kestrune::RayBullet::kMaxPellets}}) {
        bullet.numberbullet = count;
        EXPECT_EQ(Fire(bullet, {0, 1, 0}, Vector3::Forward()), rays) << count;
    }
    // The count is still two billion here, so the zero direction alone is what stops the shot.
    EXPECT_EQ(Fire(bullet, {0, 1, 0}, Vector3::Zero()), 0) << "no direction, no shot";
}

TEST_F(RayBulletTest, ShooterIsLeftOutAndTargetTagFiltersDamage) {
    Scene(Box("Shooter", "[0, 1, 0]", "", true) + ", " +
          R"({"name": "Enemy", "tag": "RedTeamAI", "position": [0, 1, 6], "components": [
                {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TestHealth"}]}, )" +
          Box("Ally", "[3, 1, 6]", "", true));
    Kestrune::RayBullet bullet = Bullet("bullets/Rifle");
    Kestrune::RayShot shot{{0, 1, 0}, Vector3::Forward()};
    // The ray starts at the centre of the shooter's box. Without this field that box could take
    // the hit meant for the enemy.
    shot.shooter = &Object("Shooter");
    shot.targetTag = "RedTeamAI";
    EXPECT_EQ(bullet.Fire(engine, shot), 1);
    EXPECT_EQ(HealthOf("Shooter").hits, 0) << "fired from inside its own box";
    EXPECT_EQ(HealthOf("Enemy").hits, 1);
    // Points straight at the ally at (3, 1, 6) and is not normalised. The ray counts as a hit, but
    // the tag filter keeps the damage away.
    shot.direction = Vector3{3, 0, 6};
    EXPECT_EQ(bullet.Fire(engine, shot), 1);
    EXPECT_EQ(HealthOf("Ally").hits, 0) << "not the tag asked for";
}

TEST_F(RayBulletTest, AHitRigidBodyIsPushedAlongTheRay) {
    Scene(Box("Crate", "[0, 0.5, 5]", "Wood", false, "[1, 1, 1]",
              R"(, {"type": "Rigidbody", "mass": 2})"));
    Kestrune::RayBullet bullet = Bullet("bullets/Rifle");
    bullet.force = 500;
    // The ray passes through the height of the crate's centre, so the push moves the crate rather
    // than tipping it.
    ASSERT_EQ(Fire(bullet, {0, 0.5f, 0}, Vector3::Forward()), 1);
    Frames(2);
    EXPECT_GT(Object("Crate").GetComponent<platform::Rigidbody>()->velocity().z, 1);
}

TEST_F(RayBulletTest, BulletAssetsLoadAndBadOnesSayWhereTheyAreWrong) {
    auto* assets = engine.GetSubsystem<platform::AssetLibrary>();
    for (const char* name : {"Pistol", "Rifle", "SMG", "MachineGun", "Shotgun"}) {
        const auto bullet = assets->Load<Kestrune::RayBullet>(std::string("bullets/") + name);
        EXPECT_GT(bullet->damage, 0) << name;
        EXPECT_EQ(bullet->bulletHitEffects.size(), 6u) << name;
    }
    // `says` is the part of the message that leads to the mistake: a path to the field, the
    // unknown field's name or, for the text with no closing brace, the file's name.
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {R"({"type": "RayBullet", "numberbullet": "eight"})", "/numberbullet"},
        {R"({"type": "RayBullet", "bulletHitEffects": [{"SurfaceName": 3}]})", "/bulletHitEffects"},
        {R"({"type": "RayBullet", "pellets": 8})", "has no field \"pellets\""},
        {R"({"type": "RayBullet", "damage": 1)", "bullets/Bad.json"},
    };
    for (const auto& b : bad) {
        try {
            assets->LoadText<Kestrune::RayBullet>("bullets/Bad", b.text);
            // Reached only when the bad text loads without an error.
            ADD_FAILURE() << b.text;
        } catch (const platform::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bullets/Bad.json"), std::string::npos);
        }
    }
}

}  // namespace
