/*
 * Drives the live mission through its player and reads back what the HUD shows. Tests set health,
 * magazine counts, axes or keys, run frames so that the components can react, and then compare
 * texts, fill amounts, crosshair positions and active flags. The player's components and the HUD
 * are looked up at each call, so nothing but the input subsystem is kept in the fixture. Waits are
 * chosen against the times of the weapon switch and the crosshair's glide, and a check made too
 * early would read the old state.
 */
#include <cmath>

#include "../GameFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/FPController.h"
#include "player/PlayerHealth.h"
#include "weapons/CanvasManager.h"
#include "weapons/Crosshair.h"
#include "weapons/HUDManager.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponReloadSystem.h"

namespace {

// The first Assault mission with its HUD, auto-fire off.
class HudTest : public GameFixture {
protected:
    platform::Input* input = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        input = engine.GetSubsystem<platform::Input>();
        StartMission(GAME_MODE::Assault, 1);
        // This has to follow StartMission, because a mission starts with auto-fire on and would
        // spend rounds behind the tests' backs.
        game().AutoFire = false;
        Frames(30);
        ASSERT_EQ(errors, "");
    }

    // The second argument also finds inactive objects, which the pause screen needs, as it is
    // hidden while the mission runs.
    platform::GameObject& Object(const std::string& path) {
        platform::GameObject* o = engine.Find(path, true);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Kestrune::UI::HUDManager& hud() { return *engine.FindObjectOfType<Kestrune::UI::HUDManager>(); }
    Kestrune::UI::Crosshair& crosshair() {
        return *engine.FindObjectOfType<Kestrune::UI::Crosshair>();
    }
    Kestrune::PlayerHealth& health() {
        return *engine.Find("Player")->GetComponent<Kestrune::PlayerHealth>();
    }
    Kestrune::FPController& controller() {
        return *engine.Find("Player")->GetComponent<Kestrune::FPController>();
    }
    Kestrune::PlayerInventory& inventory() {
        return *engine.Find("Player")->GetComponent<Kestrune::PlayerInventory>();
    }
    // Down and up get a frame each, so the game sees a whole press and the next Press of the same
    // key counts as a new one. A call costs two frames.
    void Press(int key) {
        input->QueueKey(key, true);
        Frames(1);
        input->QueueKey(key, false);
        Frames(1);
    }
};

TEST_F(HudTest, HealthShowsAsAWholePercentAndABar) {
    struct Case {
        int health, max;
        const char* text;
        float bar;
    };
    // The text is rounded and the bar is not: 50 of 150 gives 33% with a fill of 0.3333, and 1 of
    // 8 is 12.5, which rounds up to 13%. Zero health leaves the number out and shows the bare
    // sign.
    const Case cases[] = {{75, 100, "75%", 0.75f},
                          {0, 100, "%", 0},
                          {50, 150, "33%", 1.0f / 3},
                          {1, 8, "13%", 0.125f},
                          {100, 100, "100%", 1}};
    // Regeneration would raise the health during the frame between setting it and reading the HUD.
    health().useRegeniration = false;
    for (const Case& c : cases) {
        health().maxHealth = c.max;
        health().health = c.health;
        Frames(1);
        EXPECT_EQ(hud().HealthCount()->text, c.text) << c.health << " of " << c.max;
        EXPECT_NEAR(hud().healthFill->fillAmount, c.bar, 1e-5f) << c.health << " of " << c.max;
    }
}

TEST_F(HudTest, TheHeldWeaponsBulletsAndNameOrPlaceholders) {
    // The magazine as it stands (auto-fire, on at the start, may have fired at a guard in sight).
    auto* reload =
        inventory().GetActiveWeapon()->gameObject().GetComponent<Kestrune::WeaponReloadSystem>();
    ASSERT_NE(reload, nullptr);
    reload->bulletCount = 30;
    reload->clipCount = 120;
    Frames(1);
    EXPECT_EQ(hud().BulletCount()->text, "30");
    EXPECT_EQ(hud().ClipCount()->text, "120");
    EXPECT_EQ(hud().WeaponName()->text, "Assault Rifle");
    // The put-away takes 0.3 s to clear the hand, and 30 frames at 60 a second give it 0.5 s. The
    // placeholders appear once no weapon is active.
    inventory().DeactivateActiveWeapon();
    Frames(30);
    EXPECT_EQ(hud().BulletCount()->text, "--");
    EXPECT_EQ(hud().ClipCount()->text, "----");
    EXPECT_EQ(hud().WeaponName()->text, "Hands");
}

// A weapon without a magazine (the knife) shows no rounds, not the last gun's.
TEST_F(HudTest, TheKnifeShowsNoRounds) {
    Press(53);  // 5: the knife
    // Long enough for the whole switch, so the knife is out before the HUD is read.
    Seconds(1.0);
    ASSERT_EQ(inventory().GetActiveWeapon()->gameObject().name(), "Knife");
    EXPECT_EQ(hud().BulletCount()->text, "--");
    EXPECT_EQ(hud().ClipCount()->text, "----");
    EXPECT_NE(hud().WeaponName()->text, "Assault Rifle");
}

TEST_F(HudTest, TheCrosshairOpensWithTheStateAndHidesWhileAiming) {
    Kestrune::UI::Crosshair& cross = crosshair();
    // The upper arm's offset at idle is the unit for the checks below: an arm's expected distance
    // is this value times the force listed for the state.
    const platform::Vector3 rest = cross.up->transform().localPosition();
    ASSERT_GT(rest.y, 0);
    // Reads the factor from the crosshair's own table, so the test follows the asset's tuning. A
    // state missing from the table gives 0, which fails the comparisons because the arms stand off
    // the centre.
    auto scaleOf = [&](const std::string& state) {
        for (const auto& row : cross.crosshairParam) {
            if (row.state == state)
                return row.force;
        }
        return 0.0f;
    };
    EXPECT_EQ(cross.lastState, "Idle");
    input->SetVirtualAxis("Vertical", 1);
    Frames(2);
    // Two frames after the state changes the arm is still on its way out; the full walking
    // distance is checked after a second.
    EXPECT_LT(cross.up->transform().localPosition().y, rest.y * scaleOf("Walk")) << "glides";
    Seconds(1.0);
    EXPECT_EQ(cross.lastState, "Walk");
    for (const auto* arm : {&cross.up, &cross.down, &cross.left, &cross.right}) {
        // The four arms lie on different sides of the centre, so the length of the offset is
        // compared and not a signed coordinate.
        EXPECT_NEAR((*arm)->transform().localPosition().magnitude(), rest.y * scaleOf("Walk"),
                    1e-3f);
    }
    input->SetVirtualAxis("Vertical", 0);
    Seconds(1.0);
    EXPECT_NEAR(cross.up->transform().localPosition().y, rest.y * scaleOf("Idle"), 1e-3f);
    // The key is held and not tapped, since the arms stay hidden for as long as the aim lasts and
    // come back after the release.
    input->QueueKey(324, true);
    Frames(2);
    for (const auto* arm : {&cross.up, &cross.down, &cross.left, &cross.right})
        EXPECT_FALSE((*arm)->gameObject().activeSelf()) << "hidden while aiming";
    input->QueueKey(324, false);
    Frames(2);
    for (const auto* arm : {&cross.up, &cross.down, &cross.left, &cross.right})
        EXPECT_TRUE((*arm)->gameObject().activeSelf());
}

// Escape opens the mission's pause screen, as its pause button does (there is one pause screen),
// and a second press resumes.
TEST_F(HudTest, EscapePausesAndFreezesThePlayerUntilPressedAgain) {
    platform::GameObject& pause = Object("Canvas/Pause");
    platform::GameObject& mission = Object("Canvas/GamePlay");
    EXPECT_EQ(engine.Find("Canvas/GamePlay/HUDRoot/PauseMenu", true), nullptr);
    platform::Transform& player = engine.Find("Player")->transform();
    const platform::Text& bulletText =
        *hud().BulletCount();  // the HUD is out of the scene's lists when hidden
    Press(27);
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_FALSE(mission.activeSelf());
    EXPECT_EQ(game().gameStatus, GAME_STATUS::PAUSE);
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(controller().lockMovement);
    // Taken after the pause has begun, so the frames of the key press itself cannot count as
    // movement.
    const platform::Vector3 at = player.position();
    input->SetVirtualAxis("Vertical", 1);
    input->QueueKey(323, true);
    // No frame has run since the fire key was queued, so this is still the count from before the
    // attempt to shoot.
    const std::string bullets = bulletText.text;
    Frames(30);
    EXPECT_EQ(player.position(), at) << "frozen";
    // Both inputs are let go before resuming; otherwise the player would walk and fire as soon as
    // time runs again, and the bullet check would fail.
    input->SetVirtualAxis("Vertical", 0);
    input->QueueKey(323, false);
    Press(27);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_TRUE(mission.activeSelf());
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(controller().lockMovement);
    // The HUD gets a frame to refresh its text after it is shown again, so the comparison does not
    // read a leftover string.
    Frames(1);
    EXPECT_EQ(bulletText.text, bullets) << "no shot while paused";
}

// The HUD swap of scenes without mission screens: a CanvasManager beside the mission's player.
TEST_F(HudTest, ACanvasManagerSwapsItsMenuAndLeavesADeadPlayersLock) {
    platform::GameObject& root = engine.CreateObject("MenuSwap");
    // The root stays inactive until the component has all its references, and is switched on when
    // the set-up is complete.
    root.SetActive(false);
    platform::GameObject& menu = engine.CreateObject("Menu", &root.transform());
    platform::GameObject& shown = engine.CreateObject("Hud", &root.transform());
    auto* canvas = root.AddComponent<Kestrune::CanvasManager>();
    canvas->playerController = &controller();
    canvas->menuCanvas = &menu.transform();
    canvas->hudCanvas = &shown.transform();
    canvas->pauseGame = true;
    root.SetActive(true);
    Frames(1);
    // The canvas begins closed, so the first Toggle opens the menu and the second closes it.
    EXPECT_FALSE(menu.activeSelf());
    canvas->Toggle();
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(controller().lockMovement);
    canvas->Toggle();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(controller().lockMovement);

    canvas->pauseGame = false;
    health().useRegeniration = false;
    // With health at 0 the lock belongs to the death, not to the menu. For the living player
    // above, closing the menu released it; here it must survive the close. No frame runs from here
    // to the end, so the Toggle calls are what could change it.
    health().health = 0;
    controller().lockMovement = true;
    canvas->Toggle();
    EXPECT_TRUE(canvas->isActive);
    EXPECT_EQ(engine.time().timeScale, 1) << "pauseGame off: time runs";
    EXPECT_TRUE(controller().lockMovement);
    canvas->Toggle();
    EXPECT_TRUE(controller().lockMovement) << "still as the health left it";
}

}  // namespace
