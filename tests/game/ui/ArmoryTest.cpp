/*
 * Plays the armory of the real menu scene by clicks and swipes, and checks the shop's prices, the
 * equipped gun, the rifle chain, the carousel and the way back. OpenArmory sets cash, mode and
 * level and then shows the screen; the tests click objects by path and compare labels, stored
 * preferences and the game state. Half-second waits between page turns matter, because a turn
 * asked for while the strip still moves is ignored.
 */
#include "MenuFixture.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "store/SelectionMenu.h"

namespace {

class ArmoryTest : public MenuFixture {
protected:
    // The armory opened for `mode`'s level 1 with `cash`.
    void OpenArmory(GAME_MODE mode, int cash) {
        // Comes first, so that the cash set next is not replaced by defaults stored on a first
        // run.
        LoadMenu();
        prefs->SetInt(AppConstants::TOTAL_STARS, cash);
        // Mode and level are in place before Show, as the armory picks its guns by them when it
        // opens.
        game().GameMode = mode;
        game().currentLevel = 1;
        ui().Show(SCREEN_NAME::SELECTION_MENU);
        Frames(1);
        menu = ui().GetUI<SelectionMenu>(SCREEN_NAME::SELECTION_MENU);
        ASSERT_NE(menu, nullptr);
    }
    int Cash() { return prefs->GetInt(AppConstants::TOTAL_STARS); }
    // A stored 1 means the gun is owned, although the key speaks of a lock.
    bool OwnsAssault(int n) {
        return prefs->GetInt(AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN, n)) == 1;
    }
    std::string Message() { return TextOf("Armory/Dialogue/Box/Message"); }
    void CloseDialogue() { Click("Armory/Dialogue/CloseButton"); }
    std::string Gun(int n) { return "Armory/AssaultGuns/" + std::to_string(n); }

    SelectionMenu* menu = nullptr;
};

TEST_F(ArmoryTest, BuyingWithTooLittleCashChargesNothingAndExactlyEnoughLeavesNone) {
    // One short of gun 2's price of 30000, to test the boundary from below.
    OpenArmory(GAME_MODE::Assault, 29999);
    Click(Gun(1) + "/NextButton");
    ASSERT_TRUE(Shown(Gun(2)));
    Click(Gun(2) + "/BuyButton");
    EXPECT_EQ(Message(), "Not enough money. watch video to get some!");
    EXPECT_TRUE(Shown("Armory/Dialogue/WatchVideoButton"));
    EXPECT_EQ(Cash(), 29999);
    EXPECT_FALSE(OwnsAssault(2));
    CloseDialogue();

    // Written while the armory is open: the purchase goes by the stored cash, not by a value kept
    // from opening.
    prefs->SetInt(AppConstants::TOTAL_STARS, 30000);
    Click(Gun(2) + "/BuyButton");
    EXPECT_EQ(Message(), "Upgrade Successful");
    EXPECT_FALSE(Shown("Armory/Dialogue/WatchVideoButton"));
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(TextOf("Armory/Cash/Value"), "0");
    EXPECT_TRUE(OwnsAssault(2));
    EXPECT_EQ(game().selectedGun, 2) << "a purchase also selects the gun";
    EXPECT_EQ(TextOf("Armory/GunPower"), "Gun Power : 60%");
    EXPECT_FALSE(Shown(Gun(2) + "/BuyButton"));
    EXPECT_TRUE(Shown(Gun(2) + "/EquipButton"));
}

TEST_F(ArmoryTest, EquipMovesTheEquippedLabelAndTheMissionsGun) {
    OpenArmory(GAME_MODE::TDM, 0);
    // Owned only after the armory opened, yet the card shows the equip button once it is turned
    // to.
    prefs->SetInt(AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN, 3), 1);
    Click(Gun(1) + "/NextButton");
    // Lets the page motion end before the next turn.
    Seconds(0.5);
    Click(Gun(2) + "/NextButton");
    ASSERT_TRUE(Shown(Gun(3) + "/EquipButton")) << "owned: equip, not buy";
    EXPECT_FALSE(Shown(Gun(3) + "/BuyButton"));
    Click(Gun(3) + "/EquipButton");
    EXPECT_EQ(game().selectedGun, 3);
    EXPECT_EQ(TextOf(Gun(3) + "/EquipButton/Label"), "EQUIPPED");
    EXPECT_EQ(TextOf(Gun(1) + "/EquipButton/Label"), "EQUIP");
}

// Each upgrade replaces the rifle by the next one until the fifth.
TEST_F(ArmoryTest, TheRifleChainUpgradesToMax) {
    // Exactly the sum of the four upgrade prices, 150000, so the chain ends with no cash left.
    OpenArmory(GAME_MODE::Sniper, 20000 + 30000 + 40000 + 60000);
    // The text expected after upgrade n is power[n - 1]: after the first, rifle 2 shows 60% only
    // once the second is bought, and rifle 5 shows MAX.
    const char* power[] = {"Gun Power : 40%", "Gun Power : 60%", "Gun Power : 80%",
                           "Gun Power : MAX"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Shown("Armory/SniperGuns/" + std::to_string(n)));
        Click("Armory/SniperGuns/" + std::to_string(n) + "/UpgradeButton");
        CloseDialogue();
        EXPECT_FALSE(Shown("Armory/SniperGuns/" + std::to_string(n)));
        EXPECT_TRUE(Shown("Armory/SniperGuns/" + std::to_string(n + 1)));
        EXPECT_EQ(TextOf("Armory/GunPower"), power[n - 1]);
        EXPECT_EQ(game().selectedGun, n + 1);
    }
    EXPECT_EQ(Cash(), 0);
    // Shown again, the armory derives the same rifle from the stored flags.
    ui().Show(SCREEN_NAME::LEVEL_SELECTION);
    ui().Show(SCREEN_NAME::SELECTION_MENU);
    Frames(1);
    EXPECT_TRUE(Shown("Armory/SniperGuns/5"));
    EXPECT_EQ(TextOf("Armory/GunPower"), "Gun Power : MAX");
}

// Rifle n below 5 is returned only when rifles 1 to n are owned and none after them. A gap, or no
// rifle at all, gives 5 just as the full chain does.
TEST(ArmoryRules, TheRifleOwnedFollowsAnUnbrokenChainFromRifleOne) {
    struct Case {
        bool owned[5];
        int rifle;
    } cases[] = {{{true, false, false, false, false}, 1},
                 {{true, true, true, false, false}, 3},
                 {{true, false, true, false, false}, 5},  // a gap
                 {{false, false, false, false, false}, 5},
                 {{true, true, true, true, true}, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectionMenu::SniperRifleOwned(c.owned), c.rifle);
    // Levels 29 and 30 lie on both sides of a step in the required power; level 37 has no text.
    EXPECT_STREQ(SelectionMenu::LevelPowerFor(29), "Power Required : 80%");
    EXPECT_STREQ(SelectionMenu::LevelPowerFor(30), "Power Required : 100%");
    EXPECT_STREQ(SelectionMenu::LevelPowerFor(37), "");
}

TEST_F(ArmoryTest, TheCarouselTurnsOnePageAtATimeAndStopsAtItsEnds) {
    OpenArmory(GAME_MODE::Assault, 0);
    platform::Transform& strip = Object("Armory/AssaultGuns")->transform();
    // Positions are compared with this start, so the test does not depend on where the scene
    // places the strip.
    const float start = strip.localPosition().x;
    Click(Gun(1) + "/PrevButton");
    EXPECT_EQ(menu->index, 1) << "previous at gun 1 stays";
    EXPECT_EQ(menu->swipeNumber, 1);

    menu->SwipeLeft();
    menu->SwipeLeft();  // ignored: the first motion is still running
    EXPECT_EQ(menu->swipeNumber, 2);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(strip.localPosition().x, start - SelectionMenu::kPageWidth);

    // From page 2, three swipes reach page 5 and the fourth must change nothing, which leaves the
    // strip four page widths from its start.
    for (int i = 0; i < 4; ++i) {
        menu->SwipeLeft();
        Seconds(0.5);
    }
    EXPECT_EQ(menu->swipeNumber, 5) << "page 5 is the last";
    EXPECT_FLOAT_EQ(strip.localPosition().x, start - 4 * SelectionMenu::kPageWidth);

    // The button is found through the current index, so each click lands on the card in view. Six
    // clicks are more than the four steps from gun 1 to gun 5.
    for (int i = 0; i < 6; ++i) {
        Click(Gun(menu->index) + "/NextButton");
        Seconds(0.5);
    }
    EXPECT_EQ(menu->index, 5) << "next at gun 5 stays";
    EXPECT_TRUE(Shown(Gun(5)));
    EXPECT_FALSE(Shown(Gun(4)));
}

TEST_F(ArmoryTest, ASwipeOverTheGunTurnsThePageWithTheFinger) {
    OpenArmory(GAME_MODE::Assault, 0);
    auto* input = engine.GetSubsystem<platform::Input>();
    ASSERT_NE(input, nullptr);
    // Press on the gun card and drag to the left, as a finger does.
    input->QueueMouseButton(0, true, {640, 330});
    // A frame after each event lets the menu see press, drag and release one after another.
    Frames(1);
    // The second pair is the movement since the press: 500 - 640 = -140.
    input->QueueMouseMotion({500, 330}, {-140, 0});
    Frames(1);
    input->QueueMouseButton(0, false, {400, 330});
    Frames(1);
    // Both numbers change on release, before the strip has finished moving; the cards are checked
    // after the wait.
    EXPECT_EQ(menu->index, 2);
    EXPECT_EQ(menu->swipeNumber, 2);
    Seconds(0.5);
    EXPECT_TRUE(Shown(Gun(2)));
    EXPECT_FALSE(Shown(Gun(1)));
}

}  // namespace

namespace {

TEST_F(ArmoryTest, BackLeadsToTheMainMenuFromATeamMatchAndToLevelSelectionOtherwise) {
    struct Case {
        GAME_MODE mode;
        SCREEN_NAME screen;
        const char* shown;
    } cases[] = {{GAME_MODE::TDM, SCREEN_NAME::MAIN_MENU, "MainMenu"},
                 {GAME_MODE::Assault, SCREEN_NAME::LEVEL_SELECTION, "LevelSelection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        OpenArmory(c.mode, 0);
        // Cleared after opening, so the count below covers only what the back button caused in
        // this case.
        log.clear();
        Click("Armory/BackButton");
        EXPECT_EQ(ui().CurrentScreen(), c.screen);
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_FALSE(Shown("Armory"));
        EXPECT_EQ(Mentions("interstitial ad requested"), 1u);
    }
}

}  // namespace
