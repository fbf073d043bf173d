/*
 * Plays missions in the real scenes through to a win, a defeat or a pause, and checks what the
 * result screens store, show and ask of the ad services. A test fills in the shared ad script,
 * starts a mission, ends it with the kill or time-out helper, then lets a measured stretch of
 * engine time pass before it reads preferences, canvas texts or the list of shown ads. The waits
 * matter: a result screen comes up about two seconds after the last kill or the end of the clock,
 * and many checks sit just before or just after such a moment.
 */
#include <gmock/gmock.h>

#include "GameFixture.h"
#include "game/AppConstants.h"
#include "game/GameOver.h"
#include "game/GamePlayUI.h"
#include "game/LevelComplete.h"
#include "game/LevelCompleteAssault.h"
#include "game/TimeFormat.h"
#include "platform/ads/AdServices.h"
#include "player/PlayerHealth.h"
#include "store/AdsManager.h"
#include "store/ScriptedAds.h"

namespace {

// Missions of the real gameplay scenes, ended the way the game ends them, with the advertising
// object over scripted services.
class ResultScreensTest : public GameFixture {
protected:
    // The scripted services work on this very object, so a test can set videoReady or videoResult
    // beforehand and read shows afterwards, even across several missions.
    AdScript script;

    // Puts the scripted network and video in place before the AdsManager component exists, so that
    // it finds them from its first frame, which the last call runs.
    void StartWithAds(GAME_MODE mode, int level) {
        StartMission(mode, level);
        platform::AdServices& services = platform::AdServices::Of(engine);
        services.SetNetwork(std::make_unique<ScriptedNetwork>(script));
        services.SetVideo(std::make_unique<ScriptedVideo>(script));
        engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        Frames(1);
    }
    Timer& timer() { return *GameManager::TIMER; }
    Level& level() { return *GameManager::CONTROLLER->CurrentLevel(); }
    SCREEN_NAME screen() { return GameManager::UI->CurrentScreen(); }
    // Finds switched-off objects too, since a panel may still be hidden. A wrong path gives a
    // readable message instead of a null dereference, so the comparison fails and names the path.
    std::string Text(const std::string& path) {
        platform::GameObject* o = engine.Find(path, true);
        return o && o->GetComponent<platform::Text>() ? o->GetComponent<platform::Text>()->text
                                                      : "<no text at " + path + ">";
    }
    // Reports one kill for each enemy on the count. The number is copied into n first, so the
    // score may change inside the loop without altering how many calls are made.
    void KillEveryEnemy() {
        for (int n = game().BlueTeamScore; n > 0; --n)
            game().UpdateBlueTeamScore();
    }
    // Leaves 2 s on the clock and waits 4.1 s: 2 s to reach 0, about 2 s of grace, and 0.1 s with
    // the screen up. A failed ASSERT leaves only this helper; the calling test goes on.
    void TimeOut() {
        timer().SetRemainingTime(2);
        Seconds(4.1);
        ASSERT_EQ(screen(), SCREEN_NAME::GAME_OVER);
    }
};

// A won mission through its screen writes what the won-mission steps say, from the stars and
// time of the mission, and shows them.
TEST_F(ResultScreensTest, AWonMissionSavesAndShowsItsResult) {
    struct Case {
        GAME_MODE mode;
        int level;
        float secondsLeft;  // on the countdown when the last enemy dies
        const char* counter;
    };
    const Case cases[] = {{GAME_MODE::Sniper, 1, 30, "LEVEL_Sniper"},
                          {GAME_MODE::Assault, 2, 100, "LEVEL_Assault"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        StartWithAds(c.mode, c.level);
        prefs->store().DeleteAll();  // no records of other levels
        // A counter equal to the level means this is the newest open level, so the win must raise
        // it: 1 to 2 for Sniper, 2 to 3 for Assault.
        prefs->SetInt(c.counter, c.level);
        prefs->SetInt("GamePlayHealth", 4);
        prefs->SetInt("TOTAL_STARS", 1000);
        // Read before the kills, because the Assault pay goes by the number of enemies at the
        // start.
        const int enemies = game().TotalEnemiesOnStart;
        timer().SetRemainingTime(c.secondsLeft);
        KillEveryEnemy();
        Seconds(2.1);
        ASSERT_EQ(screen(), SCREEN_NAME::LEVEL_COMPLETE);
        EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
        // Sniper keeps 30 - 2 = 28 s and Assault 100 - 2 = 98 s; stars, record and score all
        // follow from this reduced time.
        const int left = static_cast<int>(c.secondsLeft) - 2;  // the grace period counts
        EXPECT_EQ(game().levelRemainingTime, left);
        EXPECT_EQ(game().levelStars, GameController::StarsFor(left / level().LevelTime * 100));
        // Sniper pays a flat sum, Assault pays per enemy: 10 enemies would give 5000.
        const int pay = c.mode == GAME_MODE::Sniper ? 8000 : 500 * enemies;

        EXPECT_EQ(prefs->GetInt("GamePlayHealth"), 5) << "the play token is refunded";
        EXPECT_EQ(prefs->GetInt(c.counter), c.level + 1);
        EXPECT_EQ(prefs->GetInt(AppConstants::Key("LEVEL_STARS", c.level)), game().levelStars);
        EXPECT_EQ(prefs->GetInt(AppConstants::Key("LEVEL_REMAINING_TIME", c.level)), left);
        // The store was emptied above, so this level has the sole record and the total is its
        // stars times its seconds: 5 stars with 28 s would give 140.
        EXPECT_EQ(prefs->GetInt("SCORES"), game().levelStars * left);
        EXPECT_EQ(prefs->GetInt("TOTAL_STARS"), 1000 + pay);

        EXPECT_EQ(Text("Canvas/LevelComplete/MainScreen/CashRow/Value"), std::to_string(pay));
        EXPECT_EQ(Text("Canvas/LevelComplete/MainScreen/ScoreRow/Value"),
                  std::to_string(game().levelStars * left));
        EXPECT_EQ(Text("Canvas/LevelComplete/MainScreen/StarsText"),
                  std::to_string(game().levelStars) + " / 8 STARS");
        // This row shows the time used, not the time left that goes into the score.
        EXPECT_EQ(Text("Canvas/LevelComplete/MainScreen/TimeRow/Value"),
                  FormatMinutesSeconds(level().LevelTime - timer().RemainingTime()));
    }
}

// The Sniper screen shows its first panel for 3 s, then the result and an ad; the Assault
// screen asks for its ad at once.
TEST_F(ResultScreensTest, TheWonScreensAskForAnAdWhenTheResultShows) {
    script.videoReady = {"video"};
    StartWithAds(GAME_MODE::Sniper, 1);
    KillEveryEnemy();
    // The screen has been up about 0.1 s here, well inside the first panel's 3 s; the later wait
    // of 3.1 s carries it past the change.
    Seconds(2.1);
    platform::GameObject* main = engine.Find("Canvas/LevelComplete/MainScreen", true);
    platform::GameObject* des = engine.Find("Canvas/LevelComplete/Des", true);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(des->activeSelf());
    EXPECT_THAT(script.shows, ::testing::IsEmpty());
    Seconds(3.1);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(des->activeSelf());
    EXPECT_THAT(script.shows, ::testing::ElementsAre("video:video"));

    // The script outlives the first mission, so without this the second check would find two
    // entries.
    script.shows.clear();
    StartWithAds(GAME_MODE::Assault, 1);
    KillEveryEnemy();
    Seconds(2.1);
    EXPECT_THAT(script.shows, ::testing::ElementsAre("video:video"));
}

TEST_F(ResultScreensTest, TheContinueButtonGoesBackToTheMenu) {
    StartWithAds(GAME_MODE::Assault, 1);
    KillEveryEnemy();
    Seconds(2.1);
    engine.FindObjectOfType<LevelCompleteAssault>()->OnContinueButton();
    Frames(2);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    // The finished mission must leave nothing behind in the game state once the menu is open.
    EXPECT_EQ(game().gameStatus, GAME_STATUS::BEGIN);
    EXPECT_EQ(game().BlueTeamScore, 0);
}

// A rewarded video on Game Over restarts the countdown at the level's time + 30 s and play
// resumes, whether the clock ran out or the player was killed with time left.
TEST_F(ResultScreensTest, ARewardedContinueAddsThirtySecondsAndResumes) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "time out");
        // Assigning into the same object forgets the first round's shows while the services go on
        // using it.
        script = AdScript{};
        script.videoReady = {"rewardedVideo"};
        StartWithAds(GAME_MODE::Assault, 1);
        if (killed) {
            engine.Find("Player")->GetComponent<Kestrune::PlayerHealth>()->TakeDamage(1000);
            Seconds(3.1);
            ASSERT_EQ(screen(), SCREEN_NAME::GAME_OVER);
            EXPECT_EQ(Text("Canvas/GameOver/Reason"), "YOU WERE KILLED");
        } else {
            TimeOut();
            EXPECT_EQ(Text("Canvas/GameOver/Reason"), "TIME IS UP");
        }
        engine.FindObjectOfType<GameOver>()->OnRewardedVideoButtonHealth();
        EXPECT_THAT(script.shows, ::testing::ElementsAre("video:rewardedVideo"));
        // Whatever was left on the clock is dropped, not added to: a 120 s level resumes at 150 in
        // both rounds. No frame has run since the button, so the video, its reward and the return
        // to play all finish inside that call.
        EXPECT_EQ(timer().RemainingTime(), level().LevelTime + 30);
        EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
        EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
        EXPECT_TRUE(GameManager::isVideoShown);
        EXPECT_EQ(engine.time().timeScale, 1);
        EXPECT_FALSE(engine.Find("Canvas/GameOver", true)->activeSelf());
        // A second countdown left running would take its own 3 s as well and end at + 24 instead
        // of + 27.
        Seconds(3);
        EXPECT_EQ(timer().RemainingTime(), level().LevelTime + 27) << "one countdown, running";
    }
}

TEST_F(ResultScreensTest, ASkippedVideoDoesNotContinue) {
    script.videoReady = {"rewardedVideo"};
    script.videoResult = platform::ShowResult::Skipped;
    StartWithAds(GAME_MODE::Assault, 1);
    TimeOut();
    engine.FindObjectOfType<GameOver>()->OnRewardedVideoButton();
    // Without the reward, status and clock stay as the time-out left them.
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(timer().RemainingTime(), 0);
}

TEST_F(ResultScreensTest, GameOverAsksForAnAdAfterASecondAndAHalf) {
    script.videoReady = {"video"};
    StartWithAds(GAME_MODE::Assault, 1);
    TimeOut();  // the screen has been up 0.1 s
    // This brings the screen to 1.4 s, just short of the request; the further 0.2 s makes it 1.6
    // s.
    Seconds(1.3);
    EXPECT_THAT(script.shows, ::testing::IsEmpty());
    Seconds(0.2);
    EXPECT_THAT(script.shows, ::testing::ElementsAre("video:video"));
}

TEST_F(ResultScreensTest, PauseFreezesTheCountdownAndResumeRestoresIt) {
    StartWithAds(GAME_MODE::Assault, 1);
    GamePlayUI& hud = *engine.FindObjectOfType<GamePlayUI>();
    const float before = timer().RemainingTime();
    hud.OnPauseButton();
    Frames(1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::PAUSE);
    EXPECT_EQ(screen(), SCREEN_NAME::PAUSE);
    EXPECT_EQ(engine.time().timeScale, 0);
    // Frames go on while the time scale is 0, so a countdown that ignored the scale would lose 3 s
    // here.
    Seconds(3);
    EXPECT_EQ(timer().RemainingTime(), before);
    hud.OnPauseButton();  // only during play
    engine.FindObjectOfType<UIScreen>()->OnResumeButton();
    // Two whole ticks of the countdown fit into this wait, and the spare 0.05 s keeps the check
    // off the edge of the second one.
    Seconds(2.05);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_EQ(timer().RemainingTime(), before - 2);
}

TEST_F(ResultScreensTest, AutoFireIsOnAtEveryMissionStartAndTheSwitchShowsTheFireButtons) {
    StartWithAds(GAME_MODE::Assault, 1);
    platform::GameObject* fire1 = engine.Find("Canvas/GamePlay/FireButton1", true);
    platform::GameObject* fire2 = engine.Find("Canvas/GamePlay/FireButton2", true);
    ASSERT_TRUE(fire1 && fire2);
    EXPECT_TRUE(game().AutoFire);
    EXPECT_FALSE(fire1->activeSelf());
    EXPECT_EQ(Text("Canvas/GamePlay/AutoFireButton/Label"), "AUTO FIRE: ON");
    GamePlayUI& hud = *engine.FindObjectOfType<GamePlayUI>();
    hud.OnAutoFireButton();
    EXPECT_FALSE(game().AutoFire);
    EXPECT_TRUE(fire1->activeSelf());
    EXPECT_TRUE(fire2->activeSelf());
    EXPECT_EQ(Text("Canvas/GamePlay/AutoFireButton/Label"), "AUTO FIRE: OFF");
    // The switch was turned off above, so a new mission has to turn it on again rather than carry
    // the choice over.
    StartWithAds(GAME_MODE::Assault, 1);
    EXPECT_TRUE(game().AutoFire);
}

TEST_F(ResultScreensTest, TheCountersSayWhatTheyCount) {
    StartWithAds(GAME_MODE::Assault, 3);
    // The counter reads one more than LevelEnemiesCount: a level set to 9 shows 10.
    EXPECT_EQ(Text("Canvas/GamePlay/EnemiesCountFrame/EnemiesCount"),
              std::to_string(level().LevelEnemiesCount + 1));
    EXPECT_EQ(Text("Canvas/GamePlay/EnemiesCountFrame/EnemiesCount/Caption"), "ENEMIES LEFT");
    StartWithAds(GAME_MODE::TDM, 1);
    EXPECT_EQ(Text("Canvas/GamePlay/EnemiesCountFrame/RedCount/Caption"), "RED TEAM");
    EXPECT_EQ(Text("Canvas/GamePlay/EnemiesCountFrame/BlueCount/Caption"), "BLUE TEAM");
}

}  // namespace
