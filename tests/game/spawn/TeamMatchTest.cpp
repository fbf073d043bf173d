#include "../player/PlayerFixture.h"

#include <cmath>

#include "game/Player.h"
#include "platform/core/Transform.h"
#include "player/SpawnManager.h"

namespace {

// A team match on the real TDM scene, as the menus start one.
class TeamMatchTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartMission(GAME_MODE::TDM, 1);
        events.str("");
    }
    Kestrune::PlayerHealth& health() {
        return *GameManager::player->gameObject().GetComponent<Kestrune::PlayerHealth>();
    }
    SCREEN_NAME screen() { return GameManager::UI->CurrentScreen(); }
};

TEST_F(TeamMatchTest, BothSidesStartAtZeroWithTheLevelsClock) {
    EXPECT_EQ(game().RedTeamScore, 0);
    EXPECT_EQ(game().BlueTeamScore, 0);
    EXPECT_EQ(GameManager::TIMER->RemainingTime(), 420);
    EXPECT_NE(engine.Find("Level1/FrendlyAISpawnArea"), nullptr);
    EXPECT_NE(engine.Find("Level1/EnemyAISpawnArea"), nullptr);
}

TEST_F(TeamMatchTest, TheTwentyFifthPointEndsTheMatch) {
    struct Case {
        bool blue;
        SCREEN_NAME screen;
        GAME_STATUS status;
        double after;  // seconds from the 25th point to the screen
    };
    const Case cases[] = {{true, SCREEN_NAME::LEVEL_COMPLETE, GAME_STATUS::SUCCESS, 2.05},
                          {false, SCREEN_NAME::GAME_OVER, GAME_STATUS::GAME_OVER, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blue ? "blue" : "red");
        StartMission(GAME_MODE::TDM, 1);
        for (int i = 0; i < 24; ++i)
            c.blue ? game().UpdateBlueTeamScore() : game().UpdateRedTeamScore();
        Frames(1);
        EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY) << "24 points go on";
        c.blue ? game().UpdateBlueTeamScore() : game().UpdateRedTeamScore();
        if (c.after > 0) {
            EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY) << "the grace period";
            Seconds(c.after);
        }
        EXPECT_EQ(game().gameStatus, c.status);
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(TeamMatchTest, ATimeOutLosesEvenWhenBlueLeads) {
    for (int i = 0; i < 20; ++i)
        game().UpdateBlueTeamScore();
    for (int i = 0; i < 3; ++i)
        game().UpdateRedTeamScore();
    GameManager::TIMER->SetRemainingTime(2);
    Seconds(4.1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_OVER);
}

TEST_F(TeamMatchTest, ThePlayerDiesScoresForRedAndRespawnsInTheBay) {
    health().useRegeniration = false;
    health().TakeDamage(health().Health() + 30);
    EXPECT_EQ(game().RedTeamScore, 1);
    Frames(1);
    platform::GameObject* panel = engine.Find("Canvas/RespawnPanel");
    ASSERT_NE(panel, nullptr) << "the countdown panel shows";
    EXPECT_EQ(panel->transform().Find("Message")->gameObject().GetComponent<platform::Text>()->text,
              "Respawn after: 5");
    Seconds(5.05);
    EXPECT_TRUE(health().IsAlive());
    EXPECT_EQ(health().Health(), health().MaxHealth());
    const platform::Vector3 area = engine.Find("Level1/PlayerRespawnArea")->transform().position();
    const platform::Vector3 at = GameManager::player->transform().position();
    EXPECT_LE(std::hypot(at.x - area.x, at.z - area.z), 4.05f) << "in the bay's circle";
    EXPECT_EQ(game().RedTeamScore, 1) << "one death, one point";
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
}

}  // namespace
