/*
 * Sets off grenades and barrels in small scenes and measures who is hurt, how much, what is pushed
 * and what is left afterwards. A grenade with a fuse explodes by itself as time passes, while an
 * object tagged as a barrel waits for a bullet or a direct call. Scenes are JSON text joined from
 * helpers, and results are read from the health counters, the event log and the objects still
 * found by name. Distances are laid out around a blast radius of 5.
 */
#include "ImpactFixture.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Grenade.h"

namespace {

using platform::Vector3;

// A grenade of radius 5, damage 100 and push 1500 at the origin (a barrel when tagged so),
// with what is around it.
std::string GrenadeAt(const std::string& name, const std::string& pos, const std::string& tag,
                      const std::string& settings) {
    // The settings text lands straight after the effect entry, so it must be empty or begin with
    // its own comma.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + pos +
           R"(, "components": [{"type": "SphereCollider", "radius": 0.3},
               {"type": "Grenade", "radius": 5, "power": 1500, "damage": 100,
                "effect": "effects/Explosion")" +
           settings + "}]}";
}

class BlastTest : public ImpactFixture {
protected:
    // Gives null once the object is gone, so callers can assert on it before use.
    Kestrune::Grenade* GrenadeOf(const std::string& name) {
        platform::GameObject* o = engine.Find(name);
        return o != nullptr ? o->GetComponent<Kestrune::Grenade>() : nullptr;
    }
};

TEST_F(BlastTest, AGrenadeGoesOffAtTheEndOfItsFuseAndHurtsEverythingInReach) {
    // The three boxes have their centres 1, 4 and 7 m from the grenade; with a radius of 5 the
    // first two are reached and the last is not.
    Scene(GrenadeAt("Grenade", "[0, 0.5, 0]", "Untagged", R"(, "time": 3)") + ", " +
          Box("Near", "[1, 0.5, 0]", "", true) + ", " + Box("Far", "[4, 0.5, 0]", "", true) + ", " +
          Box("Beyond", "[7, 0.5, 0]", "", true));
    // The two waits bracket the 3 s fuse: nothing may have happened at 2.9 s, and all of it must
    // have by 3.1 s.
    Seconds(2.9);
    EXPECT_NE(engine.Find("Grenade"), nullptr);
    EXPECT_EQ(HealthOf("Near").hits, 0);
    Seconds(0.2);
    EXPECT_EQ(engine.Find("Grenade"), nullptr) << "it removes itself";
    EXPECT_EQ(Count("\"explosion\""), 1);
    EXPECT_EQ(HealthOf("Near").lost(), 100) << "full damage without falloff";
    EXPECT_EQ(HealthOf("Far").lost(), 100);
    EXPECT_EQ(HealthOf("Beyond").hits, 0);
    EXPECT_EQ(pool().LiveCount("effects/Explosion"), 1) << "the effect is spawned";
}

TEST_F(BlastTest, WithFalloffTheDamageShrinksWithDistanceAndCratesArePushedAway) {
    Scene(GrenadeAt("Grenade", "[0, 0.5, 0]", "Untagged", R"(, "time": 1, "damageFalloff": true)") +
          ", " + Box("At1", "[1, 0.5, 0]", "", true) + ", " +
          Box("At2", "[0, 0.5, -2.5]", "", true) + ", " + Box("At4", "[-4, 0.5, 0]", "", true) +
          ", " +
          Box("Crate", "[0, 0.5, 2]", "Wood", false, "[1, 1, 1]",
              R"(, {"type": "Rigidbody", "mass": 2})") +
          ", " +
          Box("FarCrate", "[0, 0.5, 9]", "Wood", false, "[1, 1, 1]",
              R"(, {"type": "Rigidbody", "mass": 2})"));
    Seconds(1.1);
    // 100 * (1 - d / 5), to the object's position.
    EXPECT_EQ(HealthOf("At1").lost(), 80);
    // This box stands 2.5 m away, so 100 * (1 - 2.5 / 5) = 50.
    EXPECT_EQ(HealthOf("At2").lost(), 50);
    EXPECT_EQ(HealthOf("At4").lost(), 20);
    // The crate lies on +Z from the centre, so a push outwards shows as positive z velocity.
    const Vector3 v = Object("Crate").GetComponent<platform::Rigidbody>()->velocity();
    EXPECT_GT(v.z, 1) << "pushed away from the centre";
    EXPECT_GT(v.y, 0) << "and lifted";
    EXPECT_LT(Object("FarCrate").GetComponent<platform::Rigidbody>()->velocity().magnitude(),
              0.01f);
}

TEST_F(BlastTest, ABarrelWaitsToBeShotAndGoesOffInTheSameFrame) {
    Scene(GrenadeAt("Barrel", "[0, 0.5, 6]", "Barrel", "") + ", " +
          Box("Bystander", "[1, 0.5, 6]", "", true));
    // Longer than the fuses used above, to show that time alone does not set a barrel off.
    Seconds(5);
    Kestrune::Grenade* barrel = GrenadeOf("Barrel");
    ASSERT_NE(barrel, nullptr) << "no fuse on a barrel";
    EXPECT_FALSE(barrel->exploded());
    // The bystander is checked before any frame runs, so its damage must be dealt within the shot
    // itself; the barrel object is only gone after the next frame.
    EXPECT_EQ(Fire(Bullet("bullets/Pistol"), {0, 0.5f, 0}, Vector3::Forward()), 1);
    EXPECT_TRUE(barrel->exploded()) << "it goes at the end of this frame";
    EXPECT_EQ(HealthOf("Bystander").lost(), 100);
    Frames(1);
    EXPECT_EQ(engine.Find("Barrel"), nullptr);
}

TEST_F(BlastTest, BarrelsAndTargetsPlacedInsideALevelAreFoundUpTheirOwnParents) {
    // As in the yard: the level holds the barrels, and a soldier's health sits above its
    // hit zones.
    Scene(R"({"name": "Level", "children": [)" + GrenadeAt("Barrel", "[0, 0.5, 6]", "Barrel", "") +
          R"(, {"name": "Soldier", "position": [3, 1, 3], "components": [{"type": "TestHealth"}],
               "children": [{"name": "Body_Col", "components": [
                   {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]}]}]}]})");
    Kestrune::Grenade* barrel = GrenadeOf("Barrel");
    ASSERT_NE(barrel, nullptr);
    const Kestrune::RayBullet& pistol = Bullet("bullets/Pistol");
    // The ray meets the child's collider, which has no health of its own, so the damage has to
    // climb to the parent. The level above both must not be mistaken for the target.
    EXPECT_EQ(Fire(pistol, {3, 1, 0}, Vector3::Forward()), 1);
    EXPECT_EQ(HealthOf("Soldier").lost(), pistol.damage) << "through the hit zone";
    EXPECT_EQ(Fire(pistol, {0, 0.5f, 0}, Vector3::Forward()), 1);
    EXPECT_TRUE(barrel->exploded());
}

TEST_F(BlastTest, BarrelsChainOnlyWhenTheyAreMadeTo) {
    for (const bool chain : {false, true}) {
        SCOPED_TRACE(chain ? "chain" : "no chain");
        const std::string s = chain ? R"(, "chainReaction": true, "chainDelay": 0.15)" : "";
        Scene(R"({"name": "Yard", "children": [)" + GrenadeAt("B1", "[0, 0.5, 6]", "Barrel", s) +
              ", " + GrenadeAt("B2", "[1.2, 0.5, 6]", "Barrel", s) + ", " +
              GrenadeAt("B3", "[2.4, 0.5, 6]", "Barrel", s) + ", " +
              GrenadeAt("Lonely", "[20, 0.5, 6]", "Barrel", s) + "]}");
        // Started by a direct call, so no bullet is involved. With chaining on, even two delays of
        // 0.15 s in a row fit into the 0.5 s waited below.
        GrenadeOf("B1")->BarrelExplosion();
        Frames(1);
        EXPECT_EQ(engine.Find("B1"), nullptr);
        EXPECT_NE(engine.Find("B2"), nullptr) << "the next one waits for the delay";
        Seconds(0.5);
        EXPECT_EQ(engine.Find("B2") == nullptr, chain);
        EXPECT_EQ(engine.Find("B3") == nullptr, chain) << "B3 is set off by B2, not by B1";
        EXPECT_NE(engine.Find("Lonely"), nullptr) << "out of reach";
        // The second pass expects 3, not 4, so the count must cover only the scene just built.
        EXPECT_EQ(Count("\"explosion\""), chain ? 3 : 1);
    }
}

TEST_F(BlastTest, AnObjectIsHurtOncePerColliderOfItsOwn) {
    Scene(GrenadeAt("Grenade", "[0, 0.5, 0]", "Untagged", R"(, "time": 0.5)") +
          R"(, {"name": "Soldier", "position": [1, 0.5, 0], "components": [
                {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "TestHealth"}],
              "children": [{"name": "Head", "position": [0, 0.6, 0], "components": [
                {"type": "SphereCollider", "radius": 0.2}]}]})");
    Seconds(0.6);
    // Unlike a bullet, the blast does not climb from the head to the soldier's health; if it did,
    // this would be 2.
    EXPECT_EQ(HealthOf("Soldier").hits, 1) << "the head collider's own object has no health";
}

}  // namespace
