#include "WeaponsFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "weapons/WeaponAttackSystem.h"

namespace {

// The HUD's touch buttons, pressed as a finger presses them.
class HudTouchTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        StartMission(GAME_MODE::Assault, 1);
        Seconds(0.5);
        Click("AutoFireButton");  // off: the fire buttons show
        ASSERT_FALSE(game().AutoFire);
        // Counted from here: auto-fire, on as each mission starts, may have fired at a guard in
        // sight of the spawn pad before it was switched off.
        shotsBefore = Rifle().shotsFired();
        bulletsBefore = Magazine("AssaultRifle").BulletCount();
    }
    int shotsBefore = 0;
    int bulletsBefore = 0;
    int Shots() { return Rifle().shotsFired() - shotsBefore; }
    // Clicks the UI object at `path` on the in-mission screen in the next frame, then runs
    // `seconds`.
    void Click(const std::string& path, double seconds = 0.1) {
        ClickOn("Canvas/GamePlay/" + path, seconds);
    }
    void ClickOn(const std::string& path, double seconds) {
        const std::string line = R"({"frame": )" + std::to_string(engine.time().frameCount + 1) +
                                 R"(, "click": ")" + path + "\"}";
        std::vector<platform::ScriptedInputEvent> script;
        std::string error;
        ASSERT_TRUE(platform::ScriptedInput::Parse(line, "touch", script, error)) << error;
        ASSERT_TRUE(platform::ScriptedInput::Attach(
            engine, std::make_unique<platform::ScriptedInput>(std::move(script), "touch")));
        Seconds(seconds);
        ASSERT_EQ(errors, "");
    }
    Kestrune::WeaponAttackSystem& Rifle() {
        return *inventory()
                    .fpsCamera->Find("AssaultRifle")
                    ->GetComponent<Kestrune::WeaponAttackSystem>();
    }
};

TEST_F(HudTouchTest, TheFireButtonShoots) {
    Click("FireButton1");
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Magazine("AssaultRifle").BulletCount(), bulletsBefore - 1);
}

TEST_F(HudTouchTest, TheAutoFireSwitchFlipsTheFlagAndTheFireButtons) {
    Click("AutoFireButton");
    EXPECT_TRUE(game().AutoFire);
    EXPECT_FALSE(engine.Find("Canvas/GamePlay/FireButton1", true)->activeSelf());
    Click("AutoFireButton");
    EXPECT_FALSE(game().AutoFire);
    EXPECT_TRUE(engine.Find("Canvas/GamePlay/FireButton1", true)->activeSelf());
}

// Escape (the Android back key reads as Escape) opens the mission's pause screen; its resume
// button goes back to the mission.
TEST_F(HudTouchTest, TheMenuKeyPausesAndResumeGoesBack) {
    engine.GetSubsystem<platform::Input>()->QueueKey(27, true);
    Frames(1);
    engine.GetSubsystem<platform::Input>()->QueueKey(27, false);
    Frames(1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::PAUSE);
    EXPECT_EQ(engine.time().timeScale, 0);
    ClickOn("Canvas/Pause/ResumeButton", 0.1);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(Shots(), 0) << "the taps on the menu fired nothing";
}

}  // namespace

namespace {

TEST_F(HudTouchTest, ATapOnTheLookPadShootsOnceWhenAutoFireIsOff) {
    Click("TouchControls/LookPad", 0.5);
    EXPECT_EQ(Shots(), 1);
    game().AutoFire = true;
    Click("TouchControls/LookPad", 0.5);
    EXPECT_EQ(Shots(), 1) << "auto-fire on: the pad only looks";
}

}  // namespace
