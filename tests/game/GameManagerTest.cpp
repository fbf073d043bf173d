/*
 * Checks how the game state that outlives scene loads keeps score and decides when a match ends.
 * Several tests start a real mission through the fixture, call the score updates that deaths would
 * trigger, and step the engine until a delayed routine is due. Others load a small scene written
 * as JSON, where objects are tied together by name or id and methods by their reflected names.
 * Because the state survives a load, a test sets the mode, level or status it depends on first.
 */
#include "GameFixture.h"

#include "game/GamePlayUI.h"
#include "platform/ui/Button.h"

namespace {

// Stands in for the screens that handle rewarded videos, recording which handler ran.
class RewardScreen : public UIScreen {
public:
    // Static because the scene loader creates the instances and the test holds no pointer to them.
    inline static std::string lastCall;
    void Shop() { lastCall = "shop"; }
    void Continue() { lastCall = "continue"; }
    static void Reflect(platform::TypeBuilder<RewardScreen>& t) {
        t.Base<UIScreen>()
            .Method("OnRewardedVideoCompletedShop", &RewardScreen::Shop)
            .Method("OnRewardedVideoAdCompletedGameOverStop", &RewardScreen::Continue);
    }
};

class GameManagerTest : public GameFixture {};

TEST_F(GameManagerTest, ASecondMenuLoadKeepsTheFirstGameStateAndItsChoices) {
    Load("Menu");
    GameManager* first = &game();
    first->currentLevel = 7;
    first->GameMode = GAME_MODE::Assault;
    first->mode = 3;
    first->selectedGun = 4;
    // The status was not set to GAME_PLAY, so this load only puts another scene between the two
    // menus.
    Load("Assault");
    Load("Menu");
    EXPECT_EQ(&game(), first);
    EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u)
        << "the copy destroyed its own object";
    EXPECT_EQ(game().currentLevel, 7);
    EXPECT_EQ(game().GameMode, GAME_MODE::Assault);
    EXPECT_EQ(game().mode, 3);
    EXPECT_EQ(game().selectedGun, 4);
}

// A death in a Sniper mission scene, bound in its data to the kept-alive game state, counts
// down the enemies left also after the menu has been loaded a second time.
TEST_F(GameManagerTest, ADeathBoundInSceneDataReachesTheKeptAliveGameState) {
    // The second load brings another GameManager that removes itself. A binding that resolved to
    // that copy would leave the score at 3 instead of 2.
    Load("Menu");
    Load("Menu");
    game().GameMode = GAME_MODE::Sniper;
    game().BlueTeamScore = 3;
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "Mission", "objects": [
        {"name": "Guard", "components": [{"type": "Button", "onClick": [
            {"instance": "GameManager", "method": "UpdateBlueTeamScore"}]}]}]})"))
        << errors;
    engine.Find("Guard")->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(game().BlueTeamScore, 2);
}

TEST_F(GameManagerTest, TheTwentyFifthRedPointEndsTheMatchAtOnce) {
    StartMission(GAME_MODE::TDM, 1);
    // 24 points leave the match one short. No frame is stepped before the checks, so the 25th call
    // must itself change the status, the screen and the label.
    for (int i = 0; i < 24; ++i)
        game().UpdateRedTeamScore();
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    game().UpdateRedTeamScore();
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
    EXPECT_EQ(GameManager::UI->GetUI<GamePlayUI>(SCREEN_NAME::GAME_PLAY)->EnemiesUIText()->text,
              "25");
}

TEST_F(GameManagerTest, TheTwentyFifthBluePointWinsTwoSecondsLaterOnlyIfStillInPlay) {
    StartMission(GAME_MODE::TDM, 1);
    EXPECT_EQ(game().BlueTeamScore, 0) << "the team match level starts the blue side at 0";
    // In a team match the blue score counts up from 0, whereas in Assault and Sniper it counts the
    // enemies left down to 0.
    for (int i = 0; i < 25; ++i)
        game().UpdateBlueTeamScore();
    EXPECT_EQ(GameManager::UI->GetUI<GamePlayUI>(SCREEN_NAME::GAME_PLAY)->FriendlyUIText()->text,
              "25");
    // 1.9 s is 114 frames, just short of the two-second delay; 0.2 s adds 12 more and passes it.
    Seconds(1.9);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    Seconds(0.2);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::LEVEL_COMPLETE);

    StartMission(GAME_MODE::TDM, 1);
    for (int i = 0; i < 25; ++i)
        game().UpdateBlueTeamScore();
    // Only the status changes and the time scale stays as it was, so the delay does run out and
    // the result depends on the status found then.
    game().gameStatus = GAME_STATUS::PAUSE;
    Seconds(3);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::PAUSE) << "a paused match is not completed";
}

TEST_F(GameManagerTest, OnlyTheDeathThatReachesZeroCompletesAMission) {
    StartMission(GAME_MODE::Assault, 1);
    Seconds(0.6);  // past the held weapon's take-out top-up and the landing dip after spawning
    game().BlueTeamScore = 1;
    // Other routines are already running, so the test compares against this count rather than
    // against zero.
    const size_t running = engine.routines().activeCount();  // the countdown, soldiers' sight
    game().UpdateBlueTeamScore();
    // The first call takes the score from 1 to 0 and starts the completion. This one takes it to
    // -1 and must not start a second.
    game().UpdateBlueTeamScore();
    EXPECT_EQ(game().BlueTeamScore, -1);
    EXPECT_EQ(engine.routines().activeCount(), running + 1) << "one mission-complete routine";
    Seconds(2.1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SUCCESS);
}

TEST_F(GameManagerTest, RedPointsEndAnAssaultMissionTooAtTwentyFive) {
    StartMission(GAME_MODE::Assault, 1);
    for (int i = 0; i < 25; ++i)
        game().UpdateRedTeamScore();
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
}

TEST_F(GameManagerTest, RewardedVideosGoToTheShopOnlyWhileTheArmoryIsOpen) {
    // The type has to be registered before the scene is loaded, since the JSON refers to it by
    // name.
    engine.types().Register<RewardScreen>("RewardScreen");
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "T", "objects": [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"id": "shop", "name": "Shop", "active": false, "components": [{"type": "RewardScreen", "Name": "SELECTION_MENU"}]},
        {"id": "over", "name": "Over", "active": false, "components": [{"type": "RewardScreen", "Name": "GAME_OVER"}]},
        {"name": "UI", "components": [{"type": "UIManager", "UI_LIST": ["shop", "over"]}]}]})"))
        << errors;
    const std::pair<GAME_STATUS, const char*> cases[] = {{GAME_STATUS::SELECTION, "shop"},
                                                         {GAME_STATUS::PAUSE, "continue"},
                                                         {GAME_STATUS::GAME_PLAY, "continue"},
                                                         {GAME_STATUS::GAME_OVER, "continue"}};
    for (const auto& [status, handler] : cases) {
        // Three cases in a row expect "continue", so a value left from the case before would hide
        // a handler that did not run.
        RewardScreen::lastCall.clear();
        game().gameStatus = status;
        game().OnRewardedVideoAdCompleted();
        EXPECT_EQ(RewardScreen::lastCall, handler) << static_cast<int>(status);
    }
}

}  // namespace
