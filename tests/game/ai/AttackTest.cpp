#include <memory>

#include "SoldierFixture.h"
#include "platform/render/EffectPool.h"
#include "player/PlayerHealth.h"

namespace {

using platform::Vector3;

class AttackTest : public SoldierFixture {
protected:
    // A soldier at the origin facing +Z with the given shot, and a target 6 m ahead, in
    // shooting range from the first search on. Shots with numbers of their own drop the
    // template's bullet asset ("bullet": null), which would otherwise set them.
    void Shooter(const std::string& shot, const std::string& target = "") {
        World(Soldier("S", 0, 0, 0, R"("shootDistance": 10, "attack": {"shoot": )" + shot + "}") +
              "," + (target.empty() ? Target("T", 0, 1, 6, "Player", 0.3f) : target));
    }
    int shots() const { return Count(R"("ev":"shot")"); }
};

TEST_F(AttackTest, TheRateOfFireFollowsTheDelayAndRunsOnlyWhileShooting) {
    struct Case {
        float delay;
        int frames;  // after the first search
        int shots;
    };
    // The countdown starts full: a fresh soldier's first shot comes a whole delay after it
    // begins to shoot. A delay of 0 fires every frame.
    const Case cases[] = {{0.5f, 29, 0}, {0.5f, 31, 1}, {0.5f, 121, 4}, {0, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", " << c.frames << " frames");
        Shooter(R"({"delay": )" + Num(c.delay) + "}");
        Seconds(0.2);  // the first search finds the target in this frame's routines
        Frames(c.frames);
        EXPECT_EQ(shots(), c.shots);
    }
}

TEST_F(AttackTest, TheCountdownKeepsWhatIsLeftBetweenEngagements) {
    Shooter(R"({"delay": 1})");
    Seconds(0.2);
    Frames(30);  // half the countdown run down
    EXPECT_EQ(shots(), 0);
    Object("T").transform().SetPosition({0, 1, -6});  // behind: out of sight
    Seconds(3);
    EXPECT_EQ(shots(), 0) << "nothing runs down while the soldier does not shoot";
    Object("T").transform().SetPosition({0, 1, 6});
    Seconds(0.25);  // the next search sees it again
    const int frames = [&] {
        for (int i = 1; i <= 60; ++i) {
            Frames(1);
            if (shots() > 0)
                return i;
        }
        return 0;
    }();
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 30) << "the other half, not a fresh second";
}

TEST_F(AttackTest, EveryRayOfAShotHitsTheAimedPointAndDamages) {
    Shooter(
        R"({"delay": 0, "bullet": null, "rayBullet": {"damage": 7, "numberbullet": 3, "variance": 5}})");
    Seconds(0.2);
    Frames(1);
    ASSERT_EQ(shots(), 1);
    EXPECT_EQ(health("T").Health(), 100 - 3 * 7) << "three rays at one point";
    EXPECT_EQ(Count(R"("ev":"hit")"), 3);
    EXPECT_EQ(behaviour("S").attack.AttackPoint()->localRotation(),
              platform::Quaternion::Identity())
        << "the muzzle is turned back after the spread";
}

// A single-ray shot goes where its spread sends it: with a spread, some rounds pass a small
// target 6 m off, without one every round hits. Both ways of giving a shot its numbers: its own
// ray bullet, and a ray bullet asset.
TEST_F(AttackTest, ASingleRayShotFollowsItsSpreadAndMayMiss) {
    struct Case {
        bool asset;
        float variance;
    };
    const Case cases[] = {{false, 0}, {false, 6}, {true, 0}, {true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.asset ? "asset" : "own ray") << ", variance " << c.variance);
        Shooter(c.asset
                    ? std::string(R"({"delay": 0})")
                    : R"({"delay": 0, "bullet": null, "rayBullet": {"damage": 7, "variance": )" +
                          Num(c.variance) + "}}");
        Kestrune::AI::Attack& shoot = behaviour("S").attack.shoot;
        int damage = 7;
        if (c.asset) {
            ASSERT_TRUE(shoot.bullet);
            auto bullet = std::make_shared<Kestrune::RayBullet>(*shoot.bullet);
            bullet->SetVariance(c.variance);
            damage = bullet->Damage();
            shoot.bullet = platform::AssetRef<Kestrune::RayBullet>(bullet);
        }
        health("T").health = 1000000;
        Seconds(0.2);
        Frames(60);
        ASSERT_GE(shots(), 50);
        const int hits = (1000000 - health("T").Health()) / damage;
        if (c.variance == 0) {
            EXPECT_EQ(hits, shots());
        } else {
            EXPECT_GT(hits, 0);
            EXPECT_LT(hits, shots() * 3 / 4) << "a 6 degree spread misses a 0.3 m ball at 6 m";
        }
    }
}

TEST_F(AttackTest, AShotHurtsWhateverHealthItHitsAndPushesBodies) {
    // An ally in the line of fire takes the damage: the soldier's rays know no sides.
    Shooter(R"({"delay": 0, "bullet": null, "rayBullet": {"damage": 5}})",
            Target("T", 0, 1, 6, "Player", 0.3f) + "," +
                Target("Ally", 0.1f, 1.1f, 3, "Enemy", 0.3f) +
                R"(, {"name": "Crate", "position": [3, 0.5, 3], "components": [
                       {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 1}]})");
    Seconds(0.2);
    Frames(1);
    EXPECT_EQ(health("Ally").Health(), 95);
    EXPECT_EQ(health("T").Health(), 100);
    // Melee reaches only its range; a body it hits is pushed.
    Kestrune::AI::AIAttack& attack = behaviour("S").attack;
    attack.melee.delay = 0;
    attack.melee.attackRange = 1.5f;
    const Vector3 crateAt = Object("Crate").transform().position();
    attack.Impact(crateAt);
    Frames(1);
    EXPECT_EQ(Vector3::Distance(Object("Crate").transform().position(), crateAt) > 0.001f, false)
        << "out of melee reach";
    attack.melee.delay = 0;  // re-armed by the blow that missed
    attack.melee.attackRange = 10;
    attack.melee.attackImpulse = 300;
    attack.Impact(crateAt);
    Frames(10);
    EXPECT_GT(Vector3::Distance(Object("Crate").transform().position(), crateAt), 0.05f);
}

TEST_F(AttackTest, TheSoldierDamagesThePlayerThroughItsHealth) {
    World(
        Soldier(
            "S", 0, 0, 0,
            R"("shootDistance": 15, "attack": {"shoot": {"delay": 0.5, "bullet": null, "rayBullet": {"damage": 6}}})") +
        R"(, {"name": "InputManager", "components": [{"type": "InputManager"}]},
               {"id": "player", "template": "Player", "position": [0, 1, 10],
                "components": [{"type": "PlayerHealth", "useRegeniration": false}]})");
    Seconds(3);
    auto& player = *engine.Find("Player")->GetComponent<Kestrune::PlayerHealth>();
    EXPECT_EQ(behaviour("S").Target(), engine.Find("Player"));
    EXPECT_EQ(player.Health(), 100 - 6 * shots());
    EXPECT_GE(shots(), 4);
    EXPECT_EQ(Count(R"("ev":"damage")"), shots());
}

}  // namespace

namespace {

TEST_F(AttackTest, ASoldierInsideAGroupTakesTheHitAndTheLogNamesTheShooter) {
    // Levels keep their soldiers under objects of their own: the health that counts is the
    // soldier's, not the group's at the top.
    World(
        R"({"name": "Group", "children": [)" +
        Soldier(
            "Red", 0, 0, 0,
            R"("shootDistance": 10, "attack": {"shoot": {"delay": 0, "bullet": null, "rayBullet": {"damage": 9}}})") +
        "," + Soldier("Blue", 0, 6, 0, "", "BlueSoldier") + "]}");
    Seconds(0.2);
    Frames(1);
    EXPECT_EQ(health("Blue").Health(), health("Blue").MaxHealth() - 9);
    const auto shots = Events("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["name"], "Red");
    EXPECT_EQ(shots[0]["team"], "RedTeamAI");
}

}  // namespace

namespace {

TEST_F(AttackTest, AShotThroughItsBulletAssetDealsItsDamageAndLeavesPooledHoles) {
    // The template's shot reads bullets/SoldierRifle: its damage, and a hole on concrete.
    World(Soldier("S", 0, 0, 0, R"("shootDistance": 10, "attack": {"shoot": {"delay": 0.1}})") +
          "," + Target("T", 0, 1, 6, "Player", 0.3f) +
          R"(, {"name": "Slab", "position": [0, 1, 9], "components": [
                 {"type": "BoxCollider", "size": [4, 2, 0.4], "sharedMaterial": "Concrete"}]})");
    const Kestrune::AI::Attack& shoot = behaviour("S").attack.shoot;
    ASSERT_TRUE(shoot.bullet);
    const int damage = shoot.bullet->Damage();
    EXPECT_GT(damage, 0);
    Seconds(0.2);
    Frames(6);
    ASSERT_GE(shots(), 1);
    EXPECT_EQ(health("T").Health(), 100 - damage * shots());
    EXPECT_EQ(Count(R"("ev":"hit")"), shots());

    // With the target gone, the shots hit the concrete behind it: holes from the pool, which
    // stops growing once full however long the soldier fires at the same spot.
    Object("T").transform().SetPosition({0, 1, -30});
    auto& pool = platform::EffectPool::Of(engine);
    pool.SetCapacity("decals/HoleConcrete", 4);
    Kestrune::AI::AIAttack& attack = behaviour("S").attack;
    const int before = shots();
    for (int i = 0; i < 12; ++i) {
        attack.shoot.delay = 0;  // the countdown runs only in frames the shot is asked for
        attack.Shoot({0, 1, 9});
        Frames(1);
    }
    ASSERT_EQ(shots() - before, 12);
    EXPECT_EQ(pool.LiveCount("decals/HoleConcrete"), 4);
    EXPECT_EQ(errors, "");
}

}  // namespace
