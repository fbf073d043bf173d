/*
 * Checks the random placement of spawns and the player's return after a death. The first tests
 * call the two Extension functions directly with fixed seeds. The others build a scene with a
 * respawn area and its panel, kill the player and follow the countdown text, the panel and the
 * player's position. Area has to run first, since the other helpers look up objects it creates.
 * With autoSpawn the player returns when the countdown ends; without it, a press of K after that
 * is needed.
 */
#include "../player/PlayerFixture.h"

#include <cmath>
#include <string>

#include "game/utility/Extension.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "player/SpawnManager.h"

namespace {

using Kestrune::SpawnManager;
using Kestrune::Utility::Extension;
using platform::Vector3;

TEST(ExtensionTest, RectanglePointsStayInsideAndSpreadOverIt) {
    const Vector3 center{10, 3, -5};
    for (const uint32_t seed : {1u, 7u, 42u, 20240611u, 4294967295u}) {
        platform::Random random(seed);
        float maxX = 0, maxZ = 0;
        for (int i = 0; i < 400; ++i) {
            // lenght 4 along z, weight 2 along x
            const Vector3 p = Extension::RandomPositionInRectangle(center, 4, 2, random);
            // A weight of 2 allows 1 either way on x and a lenght of 4 allows 2 on z, so swapped
            // sizes would fail here.
            ASSERT_LE(std::abs(p.x - center.x), 1.0f) << "seed " << seed;
            ASSERT_LE(std::abs(p.z - center.z), 2.0f) << "seed " << seed;
            ASSERT_EQ(p.y, center.y);
            maxX = std::max(maxX, std::abs(p.x - center.x));
            maxZ = std::max(maxZ, std::abs(p.z - center.z));
        }
        // Both limits are nine tenths of the half extent. With even spreading, the chance that 400
        // draws all stay below one of them is 0.9^400, about 5e-19, so a failure points to the
        // spread and not to bad luck.
        EXPECT_GT(maxX, 0.9f) << "seed " << seed << ": the whole width is used";
        EXPECT_GT(maxZ, 1.8f) << "seed " << seed << ": the whole length is used";
    }
}

TEST(ExtensionTest, CirclePointsStayInsideAndFillTheDisc) {
    const Vector3 center{-2, 1.5f, 8};
    for (const uint32_t seed : {1u, 7u, 42u, 20240611u, 4294967295u}) {
        platform::Random random(seed);
        int inner = 0;
        for (int i = 0; i < 400; ++i) {
            const Vector3 p = Extension::RandomPositionInCircle(center, 4, random);
            const float r = std::hypot(p.x - center.x, p.z - center.z);
            ASSERT_LE(r, 4.0f + 1e-4f) << "seed " << seed;
            ASSERT_EQ(p.y, center.y);
            // Counts points within half the radius. The check below accepts 0.17 to 0.33, which is
            // 68 to 132 of the 400 and about 3.7 standard deviations either way, while a uniform
            // radius would give about 200.
            inner += r < 2 ? 1 : 0;
        }
        // Uniform over the area: a quarter of the points within half the radius, not the half
        // a uniform radius would put there.
        EXPECT_NEAR(inner / 400.0, 0.25, 0.08) << "seed " << seed;
    }
}

TEST(ExtensionTest, ZeroSizedAreasGiveTheCentre) {
    platform::Random random(3);
    const Vector3 center{4, 2, -6};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Extension::RandomPositionInRectangle(center, 0, 0, random), center);
        EXPECT_EQ(Extension::RandomPositionInCircle(center, 0, random), center);
    }
}

// The player on flat ground with a respawn area 20 m away and its panel on a canvas.
class SpawnManagerTest : public PlayerFixture {
protected:
    // The scene text starts with a comma because World pastes it after the player. The
    // SpawnManager names the player, the panel and the message by the ids given in the scene, so
    // these have to match.
    void Area(const std::string& shape, bool autoSpawn, float time = 5) {
        World("", R"(,
            {"id": "area", "name": "RespawnArea", "position": [20, 1.1, 10], "components": [
                {"type": "AudioSource"},
                {"type": "SpawnManager", "shape": ")" +
                      shape + R"(", "player": "player", "rotation": [0, 90, 0],
                 "radius": 4, "lenght": 4, "weight": 2, "time": )" +
                      std::to_string(time) + R"(, "autoSpawn": )" + (autoSpawn ? "true" : "false") +
                      R"(, "sound": "land",
                 "panel": "panel", "message": "panel/Message"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"id": "panel", "name": "RespawnPanel", "active": false, "children": [
                    {"name": "Message", "components": [{"type": "Text"}]}]}]})");
        // Otherwise health could fill up by itself, and a full reading after a respawn would prove
        // little.
        health().useRegeniration = false;
    }
    SpawnManager& spawner() { return *engine.Find("RespawnArea")->GetComponent<SpawnManager>(); }
    std::string text() { return spawner().Message()->text; }
    // Find passes over inactive objects, so null means that the panel, which the scene starts
    // inactive, is hidden.
    bool panelShown() { return engine.Find("RespawnPanel") != nullptr; }
    // Measured from the position written in Area; the two have to change together.
    Vector3 offset() { return player().position() - Vector3{20, 1.1f, 10}; }
    // Ends at -20 from whatever health is left: 100 takes 120 damage.
    void Die() { health().TakeDamage(health().Health() + 20); }
};

TEST_F(SpawnManagerTest, AutomaticRespawnCountsDownAndBringsThePlayerBackWithFullHealth) {
    Area("Circle", true);
    Die();
    Frames(1);
    EXPECT_TRUE(panelShown());
    // Counted down from the death, one frame at a time.
    const std::pair<double, const char*> timeline[] = {
        {0.1, "Respawn after: 5"}, {0.6, "Respawn after: 4"}, {1.6, "Respawn after: 3"},
        {2.6, "Respawn after: 2"}, {3.6, "Respawn after: 1"}, {4.6, "Respawn after: "}};
    // One frame has already run since the death. The texts fit the time left rounded to the
    // nearest second: at 0.6 s 4.4 are left and it reads 4, at 4.6 s 0.4 are left and no number is
    // shown.
    double at = 1.0 / 60;
    for (const auto& [t, wanted] : timeline) {
        Seconds(t - at);
        at = t;
        EXPECT_EQ(text(), wanted) << "at " << t << " s";
        EXPECT_FALSE(health().IsAlive()) << "at " << t << " s";
    }
    Seconds(5.02 - at);
    EXPECT_EQ(health().Health(), health().MaxHealth()) << "back 5 s after the death";
    EXPECT_LE(std::hypot(offset().x, offset().z), 4.0f + 0.05f);
    EXPECT_NEAR(player().rotation().eulerAngles().y, 90, 0.5f);
    Frames(2);
    EXPECT_FALSE(panelShown()) << "hidden in the frame after the respawn";
    EXPECT_FALSE(controller().lockMovement);
    EXPECT_EQ(Count(R"("ev":"respawn")"), 1);
}

TEST_F(SpawnManagerTest, ManualRespawnAsksForTheKeyAndWaitsForIt) {
    Area("Rectangle", false, 2);
    Die();
    Seconds(2.5);
    EXPECT_EQ(text(), "Respawn after: Press the \"K\" Key");
    EXPECT_FALSE(health().IsAlive());
    Seconds(3);
    EXPECT_FALSE(health().IsAlive()) << "nothing happens until the key is pressed";
    EXPECT_TRUE(panelShown());
    input->QueueKey('k', true);
    Frames(1);
    input->QueueKey('k', false);
    EXPECT_TRUE(health().IsAlive());
    EXPECT_LE(std::abs(offset().x), 1.0f + 0.05f);
    EXPECT_LE(std::abs(offset().z), 2.0f + 0.05f);
    Frames(2);
    EXPECT_FALSE(panelShown());
}

// The press falls about one second into a wait of two and is not remembered: a second after the
// countdown the player is still dead.
TEST_F(SpawnManagerTest, TheKeyBeforeTheCountdownEndsDoesNotRespawn) {
    Area("Rectangle", false, 2);
    Die();
    Seconds(1);
    input->QueueKey('k', true);
    Frames(1);
    input->QueueKey('k', false);
    Seconds(2);
    EXPECT_FALSE(health().IsAlive());
}

TEST_F(SpawnManagerTest, EveryDeathGetsItsOwnRespawn) {
    Area("Circle", true, 1);
    for (int death = 1; death <= 3; ++death) {
        Die();
        Seconds(1.1);
        ASSERT_TRUE(health().IsAlive()) << "death " << death;
        // Gives the panel time to close before the next death.
        Frames(2);
    }
    EXPECT_EQ(Count(R"("ev":"respawn")"), 3);
}

TEST_F(SpawnManagerTest, ThePlayersDeathScoresForRedOnlyInATeamMatch) {
    Area("Circle", true);
    struct Case {
        GAME_MODE mode;
        int redPoints;
    };
    for (const Case c : {Case{GAME_MODE::TDM, 1}, Case{GAME_MODE::Sniper, 0}}) {
        game().GameMode = c.mode;
        game().gameStatus = GAME_STATUS::GAME_PLAY;
        game().RedTeamScore = 0;
        health().SetHealth(10);
        health().TakeDamage(15);  // 10 to -5
        EXPECT_EQ(game().RedTeamScore, c.redPoints);
        // Lets the 5 s respawn finish in both modes, so the next case begins with a living player.
        Seconds(5.1);
        ASSERT_TRUE(health().IsAlive());
    }
}

}  // namespace
