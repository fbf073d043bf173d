/*
 * Follows the menu from the main screen through mode selection, level selection and armory to the
 * loading screen and the mission's scene, checking what each step shows, stores and spends. The
 * early tests get about by clicks; later ones set the mode on the game and call Show to begin at
 * the armory or the loading screen. Table-driven tests call LoadMenu in each pass, so every case
 * begins from a reloaded menu. The last test reaches the armory's start through MissionLauncher
 * instead of a click.
 */
#include <sstream>
#include "MenuFixture.h"

#include "app/MissionLauncher.h"
#include "store/AdsManager.h"
#include "ui/LoadingScreen.h"

namespace {

using MenuPathTest = MenuFixture;

TEST_F(MenuPathTest, PlayOpensTheModePanelOverTheMainMenu) {
    LoadMenu();
    EXPECT_TRUE(Shown("MainMenu"));
    Click("MainMenu/PlayButton");
    EXPECT_TRUE(Shown("ModeSelection"));
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::MAIN_MENU) << "the panel is not a shown screen";
}

TEST_F(MenuPathTest, EachModeButtonSetsTheModeAndOpensItsScreen) {
    struct Case {
        const char* button;
        GAME_MODE mode;
        SCREEN_NAME screen;
        const char* levelSet;  // the level set shown; null = none
        int level;             // currentLevel after the press (it was 7)
    } cases[] = {
        {"SniperButton", GAME_MODE::Sniper, SCREEN_NAME::LEVEL_SELECTION,
         "LevelSelection/SniperLevels", 7},
        {"AssaultButton", GAME_MODE::Assault, SCREEN_NAME::LEVEL_SELECTION,
         "LevelSelection/AssaultLevels", 7},
        {"TDMButton", GAME_MODE::TDM, SCREEN_NAME::SELECTION_MENU, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LoadMenu();
        // Seven is a marker that no press here writes: Sniper and Assault must leave it, and TDM
        // must replace it with 1.
        game().currentLevel = 7;
        Click("MainMenu/PlayButton");
        Click(std::string("ModeSelection/") + c.button);
        EXPECT_EQ(game().GameMode, c.mode);
        EXPECT_EQ(ui().CurrentScreen(), c.screen);
        EXPECT_EQ(game().currentLevel, c.level);
        EXPECT_FALSE(Shown("ModeSelection"));
        EXPECT_FALSE(Shown("MainMenu"));
        EXPECT_EQ(Shown("LevelSelection/SniperLevels"), c.mode == GAME_MODE::Sniper);
        EXPECT_EQ(Shown("LevelSelection/AssaultLevels"), c.mode == GAME_MODE::Assault);
        // Here levelSet only tells whether there is a level set at all; which one shows is already
        // checked from the mode above. TDM has none and goes straight to the armory.
        if (c.levelSet != nullptr)
            EXPECT_TRUE(Shown("LevelSelection/ChapterChooser"));
        else
            EXPECT_TRUE(Shown("Armory"));
    }
}

TEST_F(MenuPathTest, BackFromTheModePanelShowsTheMainMenuAndAsksForAnInterstitial) {
    LoadMenu();
    Click("MainMenu/PlayButton");
    Click("ModeSelection/BackButton");
    EXPECT_FALSE(Shown("ModeSelection"));
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::MAIN_MENU);
    // Without an advertising object the request ends as a log line, which is what is counted; the
    // next test covers the case with one.
    EXPECT_EQ(Mentions("interstitial ad requested"), 1u);
}

// With the advertising object of the splash scene, back asks it for an interstitial.
TEST_F(MenuPathTest, BackAsksTheAdvertisingObjectForAnInterstitial) {
    // Splash is loaded first because it brings the AdsManager, which has to outlive the change to
    // the menu scene for Back to reach it.
    Load("Splash");
    ASSERT_NE(AdsManager::Instance(engine), nullptr);
    LoadMenu();
    std::ostringstream events;
    // Attached after both loads, so only what follows them is recorded, and detached before the
    // stream is read.
    engine.events().Attach(events);
    Click("MainMenu/PlayButton");
    Click("ModeSelection/BackButton");
    engine.events().Detach();
    EXPECT_NE(events.str().find(R"("show":"interstitial")"), std::string::npos) << events.str();
    EXPECT_EQ(Mentions("interstitial ad requested"), 0u);
}

TEST_F(MenuPathTest, LevelSelectionsPlayOpensTheArmory) {
    LoadMenu();
    Click("MainMenu/PlayButton");
    Click("ModeSelection/AssaultButton");
    Click("LevelSelection/ChapterChooser/Chapter1Button");
    Click("LevelSelection/AssaultLevels/Chapter1/1");
    Click("LevelSelection/PlayButton");
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::SELECTION_MENU);
    EXPECT_TRUE(Shown("Armory"));
    EXPECT_FALSE(Shown("LevelSelection"));
    EXPECT_EQ(game().gameStatus, GAME_STATUS::SELECTION);
}

// The armory's start: a Sniper mission opens its briefing (no token yet); the other modes
// spend a token and load.
TEST_F(MenuPathTest, TheArmorysStartOpensTheBriefingOrTheLoadingScreenByMode) {
    struct Case {
        GAME_MODE mode;
        bool briefing;
        int tokensSpent;
    } cases[] = {
        {GAME_MODE::Sniper, true, 0}, {GAME_MODE::Assault, false, 1}, {GAME_MODE::TDM, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadMenu();
        game().GameMode = c.mode;
        ui().Show(SCREEN_NAME::SELECTION_MENU);
        Frames(1);
        // Read once the menu is up and compared as a difference, so a case does not depend on how
        // many tokens the earlier ones spent.
        const int tokens = prefs->GetInt(AppConstants::GamePlayHealth);
        Click("Armory/StartButton");
        EXPECT_EQ(Shown("Briefing"), c.briefing);
        // The briefing opens over the armory without becoming the current screen, so CurrentScreen
        // still reads SELECTION_MENU there.
        EXPECT_EQ(ui().CurrentScreen(),
                  c.briefing ? SCREEN_NAME::SELECTION_MENU : SCREEN_NAME::LOADING);
        EXPECT_EQ(prefs->GetInt(AppConstants::GamePlayHealth), tokens - c.tokensSpent);
        EXPECT_EQ(TextOf("Armory/Tokens/Value"), std::to_string(tokens - c.tokensSpent));
        if (c.briefing) {
            Seconds(3);  // the briefing is typed
            Click("Briefing/StartButton");
            EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::LOADING);
            EXPECT_TRUE(Shown("Loading"));
        }
    }
}

TEST_F(MenuPathTest, AStartWithoutTokensIsRefusedWithItsMessage) {
    // Sniper is included although its start spends nothing: with zero tokens it is refused too,
    // and no briefing opens.
    for (GAME_MODE mode : {GAME_MODE::Sniper, GAME_MODE::Assault, GAME_MODE::TDM}) {
        SCOPED_TRACE(static_cast<int>(mode));
        LoadMenu();
        // Set after the load in every pass, so the count is zero whatever loading the menu did to
        // it.
        prefs->SetInt(AppConstants::GamePlayHealth, 0);
        game().GameMode = mode;
        ui().Show(SCREEN_NAME::SELECTION_MENU);
        Frames(1);
        Click("Armory/StartButton");
        EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::SELECTION_MENU);
        EXPECT_FALSE(Shown("Briefing"));
        EXPECT_TRUE(Shown("Armory/Dialogue"));
        EXPECT_TRUE(Shown("Armory/Dialogue/WatchVideoButton"));
        EXPECT_EQ(TextOf("Armory/Dialogue/Box/Message"),
                  "Not Enought Health watch video to get one,or come back later");
        EXPECT_EQ(prefs->GetInt(AppConstants::GamePlayHealth), 0);
    }
}

TEST_F(MenuPathTest, ARewardedVideoInTheArmoryGivesCashAndAToken) {
    LoadMenu();
    prefs->SetInt(AppConstants::GamePlayHealth, 0);
    game().GameMode = GAME_MODE::Assault;
    ui().Show(SCREEN_NAME::SELECTION_MENU);
    Frames(1);
    // Refused for lack of tokens, which opens the dialogue that the reward has to close.
    Click("Armory/StartButton");
    game().OnRewardedVideoAdCompleted();  // what the ad service calls when the video ends
    EXPECT_EQ(prefs->GetInt(AppConstants::GamePlayHealth), 1);
    EXPECT_EQ(prefs->GetInt(AppConstants::TOTAL_STARS), 2000);
    EXPECT_EQ(TextOf("Armory/Tokens/Value"), "1");
    EXPECT_FALSE(Shown("Armory/Dialogue"));
}

// The loading screen names the mission and stays up for its minimum time, then the mode's
// scene replaces the menu.
TEST_F(MenuPathTest, TheLoadingScreenShowsTheMissionThenLoadsTheModesScene) {
    struct Case {
        GAME_MODE mode;
        int level;
        const char* scene;
        const char* title;
        const char* levelLine;
        const char* briefingStart;
    } cases[] = {
        {GAME_MODE::Sniper, 1, "GameSniper", "SNIPER MISSION", "LEVEL 1", "Practice mode:"},
        {GAME_MODE::Assault, 2, "Assault", "ASSAULT MISSION", "LEVEL 2", "You will face 2"},
        {GAME_MODE::TDM, 1, "TDM", "TEAM MATCH", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LoadMenu();
        // Fetched again in every pass, because LoadMenu replaces the scene this screen belongs to.
        auto* loading = ui().GetUI<LoadingScreen>(SCREEN_NAME::LOADING);
        ASSERT_NE(loading, nullptr);
        ASSERT_GT(loading->minimumShowTime, 1);
        game().GameMode = c.mode;
        game().currentLevel = c.level;
        ui().Show(SCREEN_NAME::LOADING);
        Frames(1);
        EXPECT_EQ(TextOf("Loading/Mode"), c.title);
        EXPECT_EQ(TextOf("Loading/Level"), c.levelLine);
        // Calling rfind with position 0 makes this a starts-with test. TDM's empty prefix matches
        // any text, so that row asks nothing of the briefing.
        EXPECT_EQ(TextOf("Loading/Card/Briefing").rfind(c.briefingStart, 0), 0u)
            << TextOf("Loading/Card/Briefing");
        // With a minimum of 3 s, say, this looks at about 2.8 s, when the menu must still be
        // there, and again at about 3.8 s, when the mission must have replaced it.
        Seconds(loading->minimumShowTime - 0.2);
        EXPECT_EQ(engine.activeScene()->name(), "Menu") << "not a flash";
        EXPECT_TRUE(Shown("Loading"));
        Seconds(1);
        EXPECT_EQ(engine.activeScene()->name(), c.scene) << errors;
    }
}

}  // namespace

namespace {

// A direct start (--mode) presses the armory's start as a player would.
TEST_F(MenuPathTest, ADirectStartPressesTheArmorysStart) {
    struct Case {
        const char* mode;
        int level;
        int tokensSpent;
        const char* scene;
    } cases[] = {
        {"Assault", 3, 1, "Assault"}, {"Sniper", 2, 0, "GameSniper"}, {"TDM", 1, 1, "TDM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LoadMenu();
        const int tokens = prefs->GetInt(AppConstants::GamePlayHealth);
        app::MissionLauncher launcher(c.mode, c.level, false);
        // The launcher works from frame to frame: each AfterFrame call may take a step, and the
        // frame after it lets the menu respond. It must be done within three.
        for (int i = 0; i < 3 && !launcher.done(); ++i) {
            launcher.AfterFrame(engine);
            Frames(1);
        }
        ASSERT_TRUE(launcher.done());
        EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::LOADING);
        EXPECT_EQ(game().currentLevel, c.level);
        EXPECT_EQ(prefs->GetInt(AppConstants::GamePlayHealth), tokens - c.tokensSpent);
        // The test above asserts a minimum of more than 1 s, so arriving within this one second
        // shows that the direct start does not wait it out.
        Seconds(1);
        EXPECT_EQ(engine.activeScene()->name(), c.scene) << "no minimum time: " << errors;
    }
}

}  // namespace
