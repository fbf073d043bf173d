/*
 * Plays missions on the real scenes and checks what starts them, how the clock runs and which
 * ending takes effect. StartMission sets the kept-alive state and loads the scene, whose level
 * sets the enemy count and the time limit. Kills are then reported through UpdateBlueTeamScore,
 * and a win or a loss takes effect two seconds after its cause. Waits often run slightly over a
 * whole second so that the tick due there has happened. The star rating and the time text are
 * checked as plain functions, without an engine.
 */
#include "GameFixture.h"

#include "game/GamePlayUI.h"
#include "game/Level.h"
#include "game/Player.h"
#include "game/TimeFormat.h"

namespace {

class MissionFlowTest : public GameFixture {
protected:
    // Looked up on every call, so a test that reloads the scene does not keep a reference into the
    // old one.
    Timer& timer() { return *GameManager::TIMER; }
    Level& level() { return *GameManager::CONTROLLER->CurrentLevel(); }
    void KillAll() {
        // The count is copied first because each call lowers the score. With 8 enemies, a loop
        // bounded by the live score would stop after four kills.
        const int n = game().BlueTeamScore;
        for (int i = 0; i < n; ++i)
            game().UpdateBlueTeamScore();
    }
};

TEST(StarRating, EveryBoundIsExclusive) {
    // A value on a bound gets the lower rating: 70.01 gives 8 stars but 70 gives 7. The lowest
    // rating is 1, even at 0 percent.
    const std::pair<float, int> cases[] = {{100, 8}, {70.01f, 8}, {70, 7}, {60, 6}, {50.5f, 6},
                                           {50, 5},  {40, 4},     {30, 3}, {21, 3}, {20, 2},
                                           {10, 1},  {1, 1},      {0, 1}};
    for (const auto& [percent, stars] : cases)
        EXPECT_EQ(GameController::StarsFor(percent), stars) << percent;
}

TEST(TimeFormat, MinutesAndSecondsWithoutHours) {
    // 3725 s is 1 h 2 min 5 s and the hour is dropped. Negative time shows as zero, and 59.999 is
    // cut to 59 rather than rounded up to a minute.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"},    {5, "00:05"},  {90, "01:30"},    {599, "09:59"},
        {3725, "02:05"}, {-3, "00:00"}, {59.999, "00:59"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatMinutesSeconds(seconds), text) << seconds;
}

TEST_F(MissionFlowTest, AMissionStartActivatesItsLevelPlacesThePlayerAndStartsTheClock) {
    StartMission(GAME_MODE::Assault, 5);
    EXPECT_TRUE(errors.empty()) << errors;
    EXPECT_TRUE(level().gameObject().activeInHierarchy());
    EXPECT_EQ(level().gameObject().name(), "Level5");
    EXPECT_EQ(timer().RemainingTime(), 250) << "Assault level 5's time limit";
    EXPECT_EQ(game().BlueTeamScore, 8);
    EXPECT_EQ(game().TotalEnemiesOnStart, 8);
    int active = 0;
    for (const auto& enemy : level().Enemies)
        active += enemy->activeSelf();
    EXPECT_EQ(active, 8) << "an Assault level fields all its enemies at once";
    const platform::Vector3 spawn = level().playerSpawningPoint()->position();
    const platform::Vector3 placed = GameManager::player->transform().position();
    EXPECT_FLOAT_EQ(placed.x, spawn.x);
    EXPECT_FLOAT_EQ(placed.z, spawn.z);
    EXPECT_NEAR(placed.y, spawn.y, 0.1) << "it settles onto the ground under the spawn point";
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_EQ(GameManager::UI->GetUI<GamePlayUI>(SCREEN_NAME::GAME_PLAY)->EnemiesUIText()->text,
              "8");
    EXPECT_EQ(timer().GUITimer()->text, "04:10") << "the whole time shows from the start";
    // 181 frames, one more than three seconds, so the third tick has run: 250 - 3 = 247 s, or
    // 04:07.
    Seconds(3.01);
    EXPECT_EQ(timer().RemainingTime(), 247);
    EXPECT_EQ(timer().GUITimer()->text, "04:07");
}

TEST_F(MissionFlowTest, SniperEnemiesAreNotActivatedByTheLevelAndTheMissionIsNotWonAtOnce) {
    StartMission(GAME_MODE::Sniper, 7);
    // Sniper enemies count towards the score while still inactive, so the mission does not begin
    // at zero enemies left.
    EXPECT_EQ(game().BlueTeamScore, 17);
    for (const auto& enemy : level().Enemies)
        EXPECT_FALSE(enemy->activeSelf());
    // Longer than the two-second completion delay, so a completion started while the level woke up
    // would have shown by now.
    Seconds(3);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY)
        << "the level's wake-up does not complete it";
    KillAll();
    Seconds(2.1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
}

TEST_F(MissionFlowTest, KillingEveryEnemyRatesTheMissionByTheTimeLeftAfterTheGrace) {
    StartMission(GAME_MODE::Assault, 1);  // 190 s
    Seconds(55.01);                       // 135 s left
    KillAll();
    Seconds(2.01);  // 133 s left: 70 % of 190 is 133, not more
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
    // The rating uses the time left when the completion takes effect. At the last kill, 135 of 190
    // s is about 71 %, which would have given 8 stars.
    EXPECT_EQ(game().levelStars, 7);
    EXPECT_EQ(game().levelRemainingTime, 133);
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::LEVEL_COMPLETE);
}

TEST_F(MissionFlowTest, TheClockRunningOutLosesTwoSecondsAfterZero) {
    StartMission(GAME_MODE::Assault, 1);
    Seconds(190.01);
    EXPECT_EQ(timer().RemainingTime(), 0);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    Seconds(2.01);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
}

TEST_F(MissionFlowTest, TheLastKillWithOneSecondLeftWinsOverTheTimeOut) {
    StartMission(GAME_MODE::Assault, 1);
    Seconds(189.01);
    // The win falls due at about 191 s and the time-out loss at 192 s. The win comes first and
    // must still stand after the loss was due, with the clock at 0 and so a single star.
    KillAll();
    Seconds(5);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
    EXPECT_EQ(game().levelStars, 1);
    EXPECT_EQ(game().levelRemainingTime, 0);
}

TEST_F(MissionFlowTest, PauseFreezesTheClockAndAPendingCompletionWaitsForPlay) {
    StartMission(GAME_MODE::Assault, 1);
    KillAll();
    Seconds(1);
    // The pause is set up by hand in three parts: the status, the timer's own flag and the time
    // scale. At scale 0 the ten seconds stepped below add no game time.
    game().gameStatus = GAME_STATUS::PAUSE;
    timer().SetIsPause(true);
    engine.SetTimeScale(0);
    Seconds(10);
    EXPECT_EQ(timer().RemainingTime(), 189) << "no game time passes while paused";
    EXPECT_EQ(game().gameStatus, GAME_STATUS::PAUSE);
    GameManager::UI->GetUI(SCREEN_NAME::GAME_PLAY)->OnResumeButton();
    EXPECT_EQ(engine.time().timeScale, 1);
    // One second of the delay passed before the pause, so 1.1 s more takes it past two.
    Seconds(1.1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
}

TEST_F(MissionFlowTest, GoingToTheMenuDuringTheGraceEndsNothingLater) {
    StartMission(GAME_MODE::Assault, 1);
    KillAll();
    Seconds(1);
    GameManager::UI->GetUI(SCREEN_NAME::GAME_PLAY)->OnMenuButton();
    Frames(2);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    // The completion had about one second left when the menu was chosen, so three seconds are
    // enough to show that it no longer changes the status.
    Seconds(3);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::BEGIN);
}

TEST_F(MissionFlowTest, RestartReloadsTheSceneInPlay) {
    StartMission(GAME_MODE::Assault, 2);
    Seconds(10);
    GameManager::UI->GetUI(SCREEN_NAME::GAME_PLAY)->OnRestartButton();
    Frames(2);
    EXPECT_EQ(engine.activeScene()->name(), "Assault");
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    // The old clock would show 180 after ten seconds of play, so 190 can only come from a newly
    // started mission.
    EXPECT_EQ(timer().RemainingTime(), 190) << "the new scene's mission started at once";
}

TEST_F(MissionFlowTest, AMissionNotInPlayShowsTheScreenButStartsNothing) {
    Load("Menu");
    game().GameMode = GAME_MODE::Assault;
    // The status was never set to GAME_PLAY, which is what keeps the countdown and the soldiers'
    // routines from starting.
    Load("Assault");
    Seconds(0.6);  // past the held weapon's take-out top-up and the landing dip after spawning
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_EQ(timer().RemainingTime(), 0);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(MissionFlowTest, ALevelThatDoesNotExistSendsThePlayerBackToTheMenu) {
    Load("Menu");
    game().GameMode = GAME_MODE::Assault;
    game().currentLevel = 37;
    game().gameStatus = GAME_STATUS::GAME_PLAY;
    // Not the fixture's Load, which asserts that the requested scene is still active two frames
    // later; here the menu replaces it.
    engine.LoadScene("Assault");
    Frames(4);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    EXPECT_EQ(game().gameStatus, GAME_STATUS::BEGIN);
    EXPECT_NE(errors.find("level 37 does not exist"), std::string::npos) << errors;
    // The notice is read from the menu scene, so the reason has to outlast the change of scene.
    const std::string notice =
        engine.Find("Canvas/MainMenu/Notice")->GetComponent<platform::Text>()->text;
    EXPECT_NE(notice.find("level 37 does not exist"), std::string::npos)
        << "the menu says why: " << notice;
}

}  // namespace
