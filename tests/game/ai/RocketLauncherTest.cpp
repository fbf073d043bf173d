#include "SoldierFixture.h"
#include "platform/anim/Animator.h"
#include "player/PlayerHealth.h"

namespace {

using platform::Vector3;

// The real launcher soldier (soldiers/RocketLauncher) at the origin facing +Z, and what he
// fires at 20 m ahead: inside his shooting distance, beyond the half where he backs off.
class RocketLauncherTest : public SoldierFixture {
protected:
    static std::string Launcher() {
        return R"({"name": "L", "template": "soldiers/RocketLauncher", "position": [0, 0, 0]})";
    }
    int shots() const { return Count(R"("ev":"shot")"); }
    int blasts() const { return Count(R"("ev":"blast")"); }
    Kestrune::AI::AIAttack& attack() { return behaviour("L").attack; }
};

TEST_F(RocketLauncherTest, HeAimsLongBeforeEachRocketAndReloadsAfterIt) {
    World(Launcher() + "," + Target("T", 0, 1, 20, "Player", 0.3f));
    const int fullHealth = health("L").Health();
    platform::GameObject* loaded = attack().loadedRound.get();
    ASSERT_NE(loaded, nullptr);
    struct Step {
        double at;  // seconds since the scene began
        int shots;
        bool loaded;
    };
    // He sees the target at the first search (0.2 s); the countdown of 5 s runs from there.
    // The rocket leaves the tube, and is back in it 2 s later.
    const Step steps[] = {{5.0, 0, true}, {5.4, 1, false}, {7.1, 1, false},
                          {7.6, 1, true}, {10.0, 1, true}, {10.4, 2, false}};
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(shots(), s.shots);
        EXPECT_EQ(loaded->activeSelf(), s.loaded);
    }
    EXPECT_EQ(attack().Reloads(), 1);
    EXPECT_EQ(blasts(), 1) << "the second rocket is still in flight";
    const auto shot = Events("shot");
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot[0]["name"], "L");
    EXPECT_EQ(health("L").Health(), fullHealth) << "his own rockets spare him";
}

TEST_F(RocketLauncherTest, ADirectHitTakesMostOfThePlayersHealthButNotAll) {
    World(Launcher() + R"(, {"name": "InputManager", "components": [{"type": "InputManager"}]},
               {"id": "player", "template": "Player", "position": [0, 1.1, 20],
                "components": [{"type": "PlayerHealth", "useRegeniration": false}]})");
    Seconds(6.1);  // one rocket: 5 s of aim, 0.6 s of flight
    ASSERT_EQ(blasts(), 1);
    const auto& player = *engine.Find("Player")->GetComponent<Kestrune::PlayerHealth>();
    EXPECT_GE(player.Health(), 35);
    EXPECT_LE(player.Health(), 55);
    const auto blast = Events("blast");
    EXPECT_NEAR(blast[0]["position"][2].get<float>(), 20, 0.8f) << "at the player";
}

TEST_F(RocketLauncherTest, ATargetThatMovesAsTheRocketLeavesIsMissed) {
    World(Launcher() + "," + Target("T", 0, 1, 20, "Player", 0.3f));
    while (shots() == 0 && engine.time().time < 8)
        Frames(1);
    ASSERT_EQ(shots(), 1);
    Object("T").transform().SetPosition({4, 1, 20});  // a side step in the 0.6 s of flight
    Seconds(1.5);
    EXPECT_EQ(health("T").Health(), 100);
}

TEST_F(RocketLauncherTest, HisAnimatorPlaysTheShotAndTheReload) {
    World(Launcher() + "," + Target("T", 0, 1, 20, "Player", 0.3f));
    auto* animator = Object("L").GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    int reloads = 0;
    bool was = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        const bool now = animator->GetCurrentAnimatorStateInfo(1).IsName("Reload");
        reloads += now && !was;
        was = now;
    }
    EXPECT_EQ(reloads, 1);
}

}  // namespace
