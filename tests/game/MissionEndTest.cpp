#include "player/PlayerFixture.h"

#include "game/Level.h"
#include "platform/ui/EventSystem.h"

namespace {

// A mission of the real gameplay scene with input and the UI's pointer routing, so its screens'
// buttons are pressed the way a player presses them.
class MissionEndTest : public PlayerFixture {
protected:
    platform::EventSystem* ui = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        ui = &engine.AddSubsystem<platform::EventSystem>(engine);
    }

    void Click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(ui->Click(path, error)) << error;
    }

    Timer& timer() { return *GameManager::TIMER; }

    // How far the player walks in half a second with forward held.
    float WalkForward() {
        const platform::Vector3 from = player().position();
        input->QueueKey('w', true);
        Seconds(0.5);
        input->QueueKey('w', false);
        Frames(1);
        platform::Vector3 d = player().position() - from;
        d.y = 0;
        return d.magnitude();
    }

    // How far the body turns in one frame of look input.
    float TurnRight() {
        const platform::Quaternion before = player().rotation();
        input->SetVirtualAxis("Mouse X", 10);
        Frames(1);
        input->SetVirtualAxis("Mouse X", 0);
        return platform::Quaternion::Angle(before, player().rotation());
    }

    enum class Ending { TimeOut, Won, Paused };
    // Ends or pauses the mission in play the way the game does, up to its screen.
    void Reach(Ending ending) {
        switch (ending) {
            case Ending::TimeOut:
                timer().SetRemainingTime(2);
                Seconds(4.1);
                EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
                break;
            case Ending::Won:
                for (int n = game().BlueTeamScore; n > 0; --n)
                    game().UpdateBlueTeamScore();
                Seconds(2.1);
                EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::LEVEL_COMPLETE);
                break;
            case Ending::Paused:
                game().gameStatus = GAME_STATUS::PAUSE;
                GameManager::UI->Show(SCREEN_NAME::PAUSE);
                Frames(1);
                break;
        }
    }

    // The mission just (re)started is in play and answers the player.
    void ExpectFreshMission() {
        ASSERT_EQ(engine.activeScene()->name(), "Assault");
        EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
        EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_PLAY);
        Level* level = GameManager::CONTROLLER->CurrentLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->gameObject().activeInHierarchy());
        EXPECT_EQ(health().Health(), health().maxHealth);
        EXPECT_FALSE(controller().lockMovement);
        Frames(1);
        EXPECT_TRUE(input->cursorLocked());
        const float start = timer().RemainingTime();
        EXPECT_EQ(start, level->LevelTime);
        EXPECT_GT(WalkForward(), 1.0f) << "walking works";
        EXPECT_GT(TurnRight(), 5.0f) << "looking works";
        Seconds(1);
        EXPECT_EQ(timer().RemainingTime(), start - 1) << "the clock counts";
    }
};

TEST_F(MissionEndTest, RestartAfterAnAssaultDeathAlwaysGivesAFreshMission) {
    // Seconds from the death to the press of RESTART: at once when Game Over shows (3 s), while
    // the later death routines are still ending one a frame, and long after.
    const double delays[] = {3.05, 3.5, 4.0, 6.5, 10.0};
    StartMission(GAME_MODE::Assault, 1);
    Frames(30);
    for (double delay : delays) {
        SCOPED_TRACE(delay);
        health().TakeDamage(150);
        Seconds(delay);
        ASSERT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
        Click("Canvas/GameOver/RestartButton");
        Frames(2);
        ExpectFreshMission();
    }
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(MissionEndTest, RedPointsScoredAfterARestartWasPressedDoNotEndTheNewMatch) {
    StartMission(GAME_MODE::TDM, 1);
    GameManager::UI->Show(SCREEN_NAME::PAUSE);
    Click("Canvas/Pause/RestartButton");
    // The old match's soldiers still run until the end of the frame; a burst of kills there
    // would reach 25.
    for (int i = 0; i < 25; ++i)
        game().UpdateRedTeamScore();
    Frames(2);
    ASSERT_EQ(engine.activeScene()->name(), "TDM");
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_EQ(game().RedTeamScore, 0);
    EXPECT_EQ(timer().RemainingTime(), GameManager::CONTROLLER->CurrentLevel()->LevelTime);
}

TEST_F(MissionEndTest, ResultScreensFreeTheCursorAndStopThePlayerAndANewMissionLocksItAgain) {
    const std::pair<Ending, const char*> cases[] = {
        {Ending::TimeOut, "Canvas/GameOver/MenuButton"},
        {Ending::Won, "Canvas/LevelComplete/MenuButton"},
        {Ending::Paused, "Canvas/Pause/MenuButton"}};
    for (const auto& [ending, menuButton] : cases) {
        SCOPED_TRACE(menuButton);
        StartMission(GAME_MODE::Assault, 1);
        Frames(30);
        ASSERT_TRUE(input->cursorLocked()) << "a mission plays with the cursor locked";
        Reach(ending);
        EXPECT_FALSE(input->cursorLocked()) << "the screen's buttons can be pointed at";
        EXPECT_LT(WalkForward(), 0.01f) << "the player does not walk behind the screen";
        EXPECT_EQ(TurnRight(), 0.0f) << "nor look";
        Click(menuButton);
        Frames(2);
        ASSERT_EQ(engine.activeScene()->name(), "Menu");
        EXPECT_FALSE(input->cursorLocked()) << "the menu is pointed at too";
    }
    StartMission(GAME_MODE::Assault, 1);
    ExpectFreshMission();
}

}  // namespace
