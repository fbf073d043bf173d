/*
 * Drives the level selection of the real menu scene by clicks and checks the locks, stars, scales
 * and panels that result. Each test enters through OpenLevels, which loads the menu, stores the
 * two progress counters and presses through mode selection. From there a chapter button opens that
 * mode's levels, and a level button sets the game's currentLevel and brings up the play button.
 * The order of clicks matters, since each one needs the screen the last one left.
 */
#include "MenuFixture.h"
#include "platform/core/Transform.h"
#include "ui/LevelSelection.h"

namespace {

class LevelSelectionTest : public MenuFixture {
protected:
    // Menu → mode selection → `mode`'s level selection, with the counters given.
    void OpenLevels(const char* modeButton, int sniper, int assault) {
        // The counters go in after the scene has loaded but before any press, so they are in place
        // when the level selection opens.
        LoadMenu();
        SetCounters(sniper, assault);
        Click("MainMenu/PlayButton");
        Click(std::string("ModeSelection/") + modeButton);
    }
    platform::Vector3 ScaleOf(const std::string& path) {
        return Object(path)->transform().localScale();
    }
};

// Chapter 2 opens at the 13th level, chapter 3 at the 25th.
TEST_F(LevelSelectionTest, ChapterLocksAtTheirBoundaries) {
    struct Case {
        int counter;
        bool chapter2Open, chapter3Open;
    } cases[] = {{12, false, false}, {13, true, false}, {24, true, false}, {25, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // The Sniper counter stays at 1 because either counter can open a chapter; only the
        // Assault one may decide here.
        OpenLevels("AssaultButton", 1, c.counter);
        const std::string chooser = "LevelSelection/ChapterChooser/";
        EXPECT_EQ(Shown(chooser + "Chapter2Button/Lock"), !c.chapter2Open);
        EXPECT_EQ(Shown(chooser + "Chapter3Button/Lock"), !c.chapter3Open);

        Click(chooser + "Chapter2Button");
        EXPECT_EQ(Shown("LevelSelection/AssaultLevels/Chapter2"), c.chapter2Open);
        EXPECT_EQ(Shown("LevelSelection/ChapterChooser"), !c.chapter2Open);
        // A refused chapter leaves the chooser up, where Back would leave for mode selection, so
        // Back is pressed only if chapter 2 should have opened. With counter 12 it is skipped.
        if (c.chapter2Open)
            Click("LevelSelection/BackButton");

        Click(chooser + "Chapter3Button");
        EXPECT_EQ(Shown("LevelSelection/AssaultLevels/Chapter3"), c.chapter3Open);
        EXPECT_EQ(Shown("LevelSelection/ChapterChooser"), !c.chapter3Open);
    }
}

TEST_F(LevelSelectionTest, AChapterOpensOnEitherModesCounterThoughItsLockFollowsTheMode) {
    // Sniper's 1 is below 13, so the lock shows, while Assault's 13 lets the same click through to
    // Sniper's own levels.
    OpenLevels("SniperButton", 1, 13);
    EXPECT_TRUE(Shown("LevelSelection/ChapterChooser/Chapter2Button/Lock"));
    Click("LevelSelection/ChapterChooser/Chapter2Button");
    EXPECT_TRUE(Shown("LevelSelection/SniperLevels/Chapter2"));
    EXPECT_FALSE(Shown("LevelSelection/AssaultLevels"));
}

TEST_F(LevelSelectionTest, TheChosenLevelGrowsAndALockedOneRefusesPlay) {
    OpenLevels("SniperButton", 3, 1);
    Click("LevelSelection/ChapterChooser/Chapter1Button");
    const std::string levels = "LevelSelection/SniperLevels/Chapter1/";
    EXPECT_EQ(ScaleOf(levels + "2"), LevelSelection::kSmallScale) << "laid out small";
    EXPECT_FALSE(Shown("LevelSelection/PlayButton"));

    Click(levels + "2");
    EXPECT_EQ(game().currentLevel, 2);
    EXPECT_TRUE(Shown("LevelSelection/PlayButton"));
    Seconds(1.1);
    EXPECT_EQ(ScaleOf(levels + "2"), LevelSelection::kChosenScale);

    // Level 5 is above the counter of 3, so the click drops the selection without replacing it:
    // play hides and level 2 shrinks, yet currentLevel is still 2.
    Click(levels + "5");  // locked: counter 3
    EXPECT_FALSE(Shown("LevelSelection/PlayButton"));
    EXPECT_EQ(game().currentLevel, 2) << "the earlier choice stays";
    Seconds(1.1);
    EXPECT_EQ(ScaleOf(levels + "2"), LevelSelection::kSmallScale);
    EXPECT_EQ(ScaleOf(levels + "5"), LevelSelection::kSmallScale);

    Click(levels + "3");
    Seconds(1.1);
    EXPECT_EQ(ScaleOf(levels + "3"), LevelSelection::kChosenScale);
    EXPECT_EQ(game().currentLevel, 3);
}

TEST_F(LevelSelectionTest, LevelButtonsShowTheirLocksAndStars) {
    OpenLevels("SniperButton", 3, 1);
    prefs->SetInt(AppConstants::Key(AppConstants::LEVEL_STARS, 2), 6);
    Click("LevelSelection/ChapterChooser/Chapter1Button");
    const std::string levels = "LevelSelection/SniperLevels/Chapter1/";
    EXPECT_FALSE(Shown(levels + "3/Lock"));
    EXPECT_TRUE(Shown(levels + "4/Lock"));
    EXPECT_TRUE(Shown(levels + "2/Stars"));
    EXPECT_EQ(TextOf(levels + "2/Stars/Count"), "6/8");
    EXPECT_FALSE(Shown(levels + "1/Stars")) << "never won";
    EXPECT_FALSE(Shown(levels + "4/Stars")) << "locked";
}

// A Sniper button follows the counter each time it is shown; an Assault button keeps the
// state it started with for the rest of the scene.
TEST_F(LevelSelectionTest, SniperLocksFollowTheCounterAssaultLocksKeepTheirFirstState) {
    struct Case {
        const char* modeButton;
        const char* levels;
        std::string key;
        bool unlockedLater;
    } cases[] = {{"SniperButton", "SniperLevels", AppConstants::LEVEL_Sniper, true},
                 {"AssaultButton", "AssaultLevels", AppConstants::LEVEL_Assault, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeButton);
        OpenLevels(c.modeButton, 1, 1);
        Click("LevelSelection/ChapterChooser/Chapter1Button");
        const std::string lock = std::string("LevelSelection/") + c.levels + "/Chapter1/2/Lock";
        EXPECT_TRUE(Shown(lock));
        // Level 2 comes within the counter while the chapter is open; Back and the second click
        // hide and show its button, which is when a Sniper lock is worked out again.
        prefs->SetInt(c.key, 2);
        Click("LevelSelection/BackButton");
        Click("LevelSelection/ChapterChooser/Chapter1Button");
        EXPECT_EQ(Shown(lock), !c.unlockedLater);
    }
}

TEST_F(LevelSelectionTest, BackGoesToTheChooserThenToModeSelection) {
    OpenLevels("AssaultButton", 1, 1);
    Click("LevelSelection/ChapterChooser/Chapter1Button");
    // A level is chosen first so that the play button is up and Back has something to hide.
    Click("LevelSelection/AssaultLevels/Chapter1/1");
    Click("LevelSelection/BackButton");
    EXPECT_TRUE(Shown("LevelSelection/ChapterChooser"));
    EXPECT_FALSE(Shown("LevelSelection/AssaultLevels/Chapter1"));
    EXPECT_FALSE(Shown("LevelSelection/PlayButton"));
    Click("LevelSelection/BackButton");
    EXPECT_FALSE(Shown("LevelSelection"));
    EXPECT_TRUE(Shown("ModeSelection"));
    // One request for each of the two Back presses, as the log gathers over the whole test.
    EXPECT_EQ(Mentions("interstitial ad requested"), 2u);
}

}  // namespace
