/*
 * Checks how the screen manager swaps, slides and refuses screens, and how the splash and loading
 * screens report progress and move on to the next scene. The manager tests build a small scene
 * from JSON and run one frame, which brings up the main menu; from there each Show makes the old
 * current screen the last one. The splash and loading tests use the real scenes instead and follow
 * their texts frame by frame or over timed waits.
 */
#include "GameFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LoadingScreen.h"
#include "ui/Splash.h"
#include "ui/t_BasicAlgo.h"

namespace {

class ScreenManagerTest : public GameFixture {
protected:
    // A menu-like scene: the game state, a manager and three screens, the pause one sliding in
    // and stopping time.
    void LoadScreens() {
        // Every screen starts inactive, so one that is active later was shown by the manager.
        // UI_LIST refers to the screens by id, while the tests look them up by object name. The
        // pause slide lasts 0.5 s, which the waits below are built around.
        ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "S", "objects": [
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"id": "main", "name": "Main", "active": false, "components": [{"type": "UIScreen", "Name": "MAIN_MENU"}]},
            {"id": "play", "name": "Play", "active": false, "components": [{"type": "UIScreen", "Name": "GAME_PLAY"}]},
            {"id": "pause", "name": "Pause", "active": false, "components": [
                {"type": "UIScreen", "Name": "PAUSE", "isTimeScaleSetZero": true},
                {"type": "t_BasicAlgo", "time": 0.5}]},
            {"name": "UI", "components": [{"type": "UIManager", "UI_LIST": ["main", "play", "pause"]}]}]})"))
            << errors;
    }
    // Includes inactive objects, since the tests ask about hidden screens as well. The name has to
    // exist: the result is dereferenced unchecked.
    platform::GameObject& Screen(const char* name) { return *engine.Find(name, true); }
    UIManager& ui() { return *GameManager::UI; }
};

TEST_F(ScreenManagerTest, TheFirstShowHidesTheMainMenuAndRecordsIt) {
    LoadScreens();
    Frames(1);  // BEGIN: the manager's start shows the main menu
    EXPECT_TRUE(Screen("Main").activeSelf());
    ui().Show(SCREEN_NAME::GAME_PLAY);
    EXPECT_EQ(ui().LastScreen(), SCREEN_NAME::MAIN_MENU);
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_FALSE(Screen("Main").activeSelf());
    EXPECT_TRUE(Screen("Play").activeSelf());
}

// The previous and the current screen are the same one here, so hiding the previous after showing
// the current would leave nothing on display.
TEST_F(ScreenManagerTest, ShowingTheCurrentScreenWithoutMotionShowsItAgain) {
    LoadScreens();
    Frames(1);
    ui().Show(SCREEN_NAME::GAME_PLAY);
    ui().Show(SCREEN_NAME::GAME_PLAY);
    EXPECT_TRUE(Screen("Play").activeSelf());
}

TEST_F(ScreenManagerTest, AScreenThatStopsTimeSlidesInFirstAndResumeRestoresPlay) {
    LoadScreens();
    Frames(1);
    ui().Show(SCREEN_NAME::GAME_PLAY);
    ui().Show(SCREEN_NAME::PAUSE);
    platform::Transform& pause = Screen("Pause").transform();
    Frames(1);
    EXPECT_LT(pause.localPosition().x, -2000) << "the slide starts 2500 units to the left";
    Seconds(0.25);
    EXPECT_EQ(engine.time().timeScale, 1) << "time runs during the slide";
    // With the 0.25 s above this makes about 0.55 s, past the end of the 0.5 s slide, and only
    // then does time stop.
    Seconds(0.3);
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_EQ(pause.localPosition().x, 0);

    // Show was called directly, without the pause button, so the status is set by hand; the change
    // back to GAME_PLAY below is then the resume button's work.
    game().gameStatus = GAME_STATUS::PAUSE;
    ui().GetUI(SCREEN_NAME::PAUSE)->OnResumeButton();
    EXPECT_EQ(engine.time().timeScale, 1) << "time runs again before the hide motion";
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_TRUE(Screen("Pause").activeSelf()) << "still sliding out";
    // The way out also takes 0.5 s and ends on the other side: in from -2500 to 0, out from 0 to
    // 2500.
    Seconds(0.6);
    EXPECT_FALSE(Screen("Pause").activeSelf());
    EXPECT_EQ(pause.localPosition().x, 2500);
}

TEST_F(ScreenManagerTest, AnUnregisteredScreenIsReportedAndChangesNothing) {
    LoadScreens();
    Frames(1);
    // The scene's list has no such screen. The menu has to stay up, as hiding it before the lookup
    // fails would leave an empty display.
    ui().Show(SCREEN_NAME::LEVEL_COMPLETE);
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::MAIN_MENU);
    EXPECT_TRUE(Screen("Main").activeSelf());
    EXPECT_NE(errors.find("cannot show LEVEL_COMPLETE"), std::string::npos);
    EXPECT_EQ(ui().GetUI(SCREEN_NAME::LEVEL_COMPLETE), nullptr);
}

TEST_F(ScreenManagerTest, TheSplashFillsItsBarAndOpensTheMenuAfterThreeAndAHalfSeconds) {
    ASSERT_TRUE(engine.LoadScene("Splash"));
    Frames(1);
    auto* splash = engine.FindObjectOfType<Splash>();
    ASSERT_NE(splash, nullptr) << errors;
    // A bar that passes 1 at about 3.3 s gains roughly 0.3 a second, so from 0.5 it stands near
    // 1.1 after the 2 s wait.
    splash->loadingBar->fillAmount = 0.5f;
    Frames(1);
    EXPECT_EQ(splash->loadingPercentageText->text, "50 %");
    Seconds(2);  // the fill passes 1 at about 3.3 s
    const std::string shown = splash->loadingPercentageText->text;
    const float fill = splash->loadingBar->fillAmount;
    EXPECT_GT(fill, 1);
    // The bar stops where it first passed 1 and is not cut back to 1, so text and fill must both
    // hold still.
    Seconds(0.4);
    EXPECT_EQ(splash->loadingPercentageText->text, shown);
    EXPECT_EQ(splash->loadingBar->fillAmount, fill);
    // About 3.6 s in all. The menu opens by its own delay: moving the bar ahead did not bring it
    // forward.
    Seconds(1.2);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
}

TEST_F(ScreenManagerTest, TheLoadingScreenShowsProgressPlusATenth) {
    Load("Menu");
    auto* loading = engine.FindObjectOfType<LoadingScreen>(true);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LoadingScreen::SceneFor(GAME_MODE::TDM), "TDM");
    // A value outside the known modes falls back to the menu.
    EXPECT_EQ(LoadingScreen::SceneFor(static_cast<GAME_MODE>(7)), "Menu");
    game().GameMode = GAME_MODE::Assault;
    ui().Show(SCREEN_NAME::LOADING);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    Frames(1);
    EXPECT_EQ(loading->loadingPercentageText->text, "10 %")
        << "the scene file is read in this frame";
    platform::Ref<platform::Text> text = loading->loadingPercentageText;
    std::vector<int> shown;
    // The scene name is tested before each read, so the text is not touched once the menu has
    // given way. The limit of 400 frames ends the loop if the switch never comes.
    for (int i = 0; i < 400 && engine.activeScene()->name() == "Menu"; ++i) {
        // stoi stops at the first character that is no digit, so "10 %" gives 10.
        shown.push_back(std::stoi(text->text));
        Frames(1);
    }
    EXPECT_EQ(engine.activeScene()->name(), "Assault");
    ASSERT_GE(shown.size(), 5u) << "36 levels are built over several frames";
    // Equal neighbours pass as well: the number may stand still for some frames but must not fall.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.back(), 70) << "most of the build has been shown before the switch";
    EXPECT_LE(shown.back(), 100);
}

}  // namespace
