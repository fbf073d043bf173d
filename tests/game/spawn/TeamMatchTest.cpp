/*
 * Plays the team match on its real level and checks how it is scored and decided. Points are added
 * by calling the score methods directly or by killing the player, time is stepped, and then the
 * game status and the current screen are read. A side's 25th point ends the match, and so does the
 * clock. Blue's win shows after a grace period of about two seconds, red's at once.
 */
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
    // Hides the fixture's version and goes through GameManager::player instead of looking for an
    // object named Player.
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
    // For blue, 2.05 s is just past the grace period; for red, 0 means that status and screen have
    // changed by the time the score call returns.
    const Case cases[] = {{true, SCREEN_NAME::LEVEL_COMPLETE, GAME_STATUS::SUCCESS, 2.05},
                          {false, SCREEN_NAME::GAME_OVER, GAME_STATUS::GAME_OVER, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blue ? "blue" : "red");
        // A fresh mission for each case, so the points of the one before do not carry over.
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

// Once a side has its 25 points the match is decided: the other side's later points change
// neither the result nor the screen (they did: a won match turned into Game Over, and Game Over
// was shown again at every later death).
TEST_F(TeamMatchTest, PointsAfterTheTwentyFifthCountForNothing) {
    for (const bool blueWins : {true, false}) {
        SCOPED_TRACE(blueWins ? "blue won" : "red won");
        StartMission(GAME_MODE::TDM, 1);
        for (int i = 0; i < 25; ++i)
            blueWins ? game().UpdateBlueTeamScore() : game().UpdateRedTeamScore();
        // Thirty points would be enough to win if they counted. The five after the 2.5 s wait
        // cover the time when the result screen is already up.
        for (int i = 0; i < 30; ++i)  // the loser goes on scoring, in the grace period and after
            blueWins ? game().UpdateRedTeamScore() : game().UpdateBlueTeamScore();
        Seconds(2.5);
        for (int i = 0; i < 5; ++i)
            blueWins ? game().UpdateRedTeamScore() : game().UpdateBlueTeamScore();
        Frames(1);
        EXPECT_EQ(game().gameStatus, blueWins ? GAME_STATUS::SUCCESS : GAME_STATUS::GAME_OVER);
        EXPECT_EQ(screen(), blueWins ? SCREEN_NAME::LEVEL_COMPLETE : SCREEN_NAME::GAME_OVER);
        EXPECT_EQ(blueWins ? game().RedTeamScore : game().BlueTeamScore, 0);
    }
}

TEST_F(TeamMatchTest, ATimeOutLosesEvenWhenBlueLeads) {
    // Both scores stay under 25, so the clock decides, and a lead of 20 to 3 does not help.
    for (int i = 0; i < 20; ++i)
        game().UpdateBlueTeamScore();
    for (int i = 0; i < 3; ++i)
        game().UpdateRedTeamScore();
    GameManager::TIMER->SetRemainingTime(2);
    // Takes 2 s for the clock to run out and leaves 2.1 s more for the result to appear.
    Seconds(4.1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_OVER);
}

TEST_F(TeamMatchTest, ThePlayerDiesScoresForRedAndRespawnsInTheBay) {
    health().useRegeniration = false;
    // Health ends at -30. The point is checked before a frame is stepped, so it is scored within
    // this call.
    health().TakeDamage(health().Health() + 30);
    EXPECT_EQ(game().RedTeamScore, 1);
    Frames(1);
    platform::GameObject* panel = engine.Find("Canvas/RespawnPanel");
    ASSERT_NE(panel, nullptr) << "the countdown panel shows";
    EXPECT_EQ(panel->transform().Find("Message")->gameObject().GetComponent<platform::Text>()->text,
              "Respawn after: 5");
    // With the frame above, about 5.07 s have passed since the death, just beyond the 5 s
    // countdown.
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
