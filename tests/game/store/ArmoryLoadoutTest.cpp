#include <gmock/gmock.h>

#include "../ui/MenuFixture.h"
#include "app/MissionLauncher.h"
#include "store/ArmoryLoadout.h"
#include "store/SelectionMenu.h"
#include "weapons/PlayerInventory.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The armory of the real menu scene, then the mission it starts: the gun the player holds and
// the guns in the slots.
class ArmoryLoadoutTest : public MenuFixture {
protected:
    void Own(std::initializer_list<int> guns) {
        for (int n : guns)
            prefs->SetInt(AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN, n), 1);
    }
    void OpenArmory(GAME_MODE mode) {
        LoadMenu();
        game().GameMode = mode;
        game().currentLevel = 1;
        ui().Show(SCREEN_NAME::SELECTION_MENU);
        Frames(1);
    }
    std::string Gun(int n) { return "Armory/AssaultGuns/" + std::to_string(n); }
    // Next along the carousel from gun 1 to gun n, as a player taps it.
    void TurnTo(int n) {
        for (int at = 1; at < n; ++at) {
            Click(Gun(at) + "/NextButton");
            Seconds(0.5);
        }
        ASSERT_TRUE(Shown(Gun(n)));
    }
    // The armory's start, then the mission's scene once it has loaded.
    void Start() {
        Click("Armory/StartButton");
        ASSERT_EQ(ui().CurrentScreen(), SCREEN_NAME::LOADING);
        for (int i = 0; i < 600 && engine.activeScene()->name() == "Menu"; ++i)
            Frames(1);
        Frames(2);
        ASSERT_NE(engine.activeScene()->name(), "Menu") << errors;
    }
    Kestrune::PlayerInventory& inventory() {
        return *engine.Find("Player")->GetComponent<Kestrune::PlayerInventory>();
    }
    std::string Held() {
        platform::Transform* active = inventory().GetActiveWeapon();
        return active != nullptr ? active->gameObject().name() : "";
    }
    // The names of the weapons in the slots of `group`, free slots left out.
    std::vector<std::string> Carried(const std::string& group) {
        std::vector<std::string> names;
        for (const Kestrune::InventoryGroup& g : inventory().GetGroups()) {
            for (const Kestrune::WeaponCompartment& slot : g.weaponCompartment) {
                if (g.name == group && slot.weapon)
                    names.push_back(slot.weapon->displayName);
            }
        }
        return names;
    }
};

TEST_F(ArmoryLoadoutTest, TheGunEquippedInTheArmoryIsTheGunInHand) {
    OpenArmory(GAME_MODE::Assault);
    Own({3});
    TurnTo(3);
    Click(Gun(3) + "/EquipButton");
    ASSERT_EQ(game().selectedGun, 3);
    Start();
    EXPECT_EQ(Held(), "SubmachineGun");
    EXPECT_THAT(Carried("Primary"), ElementsAre("Assault Rifle", "Submachine Gun"));
    EXPECT_THAT(Carried("Sidearm"), ElementsAre("Pistol"));
    EXPECT_THAT(Carried("Melee"), ElementsAre("Knife"));
    EXPECT_THAT(Carried("Throwable"), ElementsAre("Grenade"));
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(ArmoryLoadoutTest, WithNothingBoughtTheMissionGivesTheDefaultGunAndNoOther) {
    OpenArmory(GAME_MODE::Assault);
    Start();
    EXPECT_EQ(Held(), "AssaultRifle");
    EXPECT_THAT(Carried("Primary"), ElementsAre("Assault Rifle"));
    EXPECT_THAT(Carried("Sidearm"), ElementsAre("Pistol"));
}

// A Sniper showing sets the rifle's number; the Assault armory opened next must not hand the
// player the Assault gun of that number, which was never bought.
TEST_F(ArmoryLoadoutTest, ARifleNumberFromTheSniperArmoryIsNotAnAssaultGun) {
    LoadMenu();  // the first-run defaults, then the rifles
    for (int n = 1; n <= 5; ++n)
        prefs->SetInt(AppConstants::Key(AppConstants::IS_LOCKED_GUN, n), 1);
    OpenArmory(GAME_MODE::Sniper);
    ASSERT_EQ(game().selectedGun, 5);
    OpenArmory(GAME_MODE::TDM);
    EXPECT_EQ(game().selectedGun, 1);
    EXPECT_EQ(TextOf(Gun(1) + "/EquipButton/Label"), "EQUIPPED");
    Start();
    EXPECT_EQ(Held(), "AssaultRifle");
    EXPECT_THAT(Carried("Primary"), ElementsAre("Assault Rifle"));
}

// A later launch (a fresh game state) and a direct start carry the gun equipped before.
TEST_F(ArmoryLoadoutTest, ADirectStartUsesTheSavedEquippedGun) {
    OpenArmory(GAME_MODE::Assault);
    Own({2});
    TurnTo(2);
    Click(Gun(2) + "/EquipButton");
    EXPECT_EQ(prefs->GetInt(AppConstants::ASSAULT_EQUIPPED_GUN), 2);
    game().selectedGun = 1;  // what a new launch starts from
    LoadMenu();
    app::MissionLauncher launcher("Assault", 1, false);
    for (int i = 0; i < 3 && !launcher.done(); ++i) {
        launcher.AfterFrame(engine);
        Frames(1);
    }
    ASSERT_TRUE(launcher.done());
    for (int i = 0; i < 600 && engine.activeScene()->name() == "Menu"; ++i)
        Frames(1);
    Frames(2);
    ASSERT_EQ(engine.activeScene()->name(), "Assault") << errors;
    EXPECT_EQ(Held(), "Shotgun");
}

// Three long-gun slots: with four long guns bought, the one equipped is surely carried.
TEST_F(ArmoryLoadoutTest, MoreGunsBoughtThanSlotsStillCarriesTheEquippedOne) {
    OpenArmory(GAME_MODE::Assault);
    prefs->SetInt(AppConstants::TOTAL_STARS, 70000);
    Own({2, 3});
    TurnTo(5);
    Click(Gun(5) + "/BuyButton");
    Click("Armory/Dialogue/CloseButton");
    EXPECT_EQ(game().selectedGun, 5) << "a purchase equips the gun";
    EXPECT_EQ(TextOf(Gun(5) + "/EquipButton/Label"), "EQUIPPED");
    Start();
    EXPECT_EQ(Held(), "LightMachineGun");
    EXPECT_THAT(Carried("Primary"),
                UnorderedElementsAre("Assault Rifle", "Light Machine Gun", "Shotgun"));
    EXPECT_THAT(Carried("Sidearm"), ElementsAre("Pistol"));
}

TEST(ArmoryLoadoutGunInHand, AnEquippedGunNotOwnedOrOutOfRangeGivesGunOne) {
    const std::vector<bool> owned{true, false, true, false, false};
    const std::pair<int32_t, int32_t> cases[] = {{3, 3}, {1, 1}, {2, 1}, {0, 1}, {6, 1}, {-1, 1}};
    for (const auto& [equipped, inHand] : cases)
        EXPECT_EQ(ArmoryLoadout::GunInHand(equipped, owned), inHand) << equipped;
}

}  // namespace
