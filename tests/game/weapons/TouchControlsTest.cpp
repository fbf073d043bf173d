#include "WeaponsFixture.h"
#include "platform/input/ScriptedInput.h"

namespace {

// The weapon buttons of the in-mission screen, pressed as a finger presses them.
class TouchControlsTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        StartMission(GAME_MODE::Sniper, 1);  // the practice range: the training yard, by its rack
        Seconds(0.5);
    }
    // Clicks the UI object at `path` in the next frame, then runs `seconds`.
    void Click(const std::string& path, double seconds = 0.1) {
        const std::string line = R"({"frame": )" + std::to_string(engine.time().frameCount + 1) +
                                 R"(, "click": "Canvas/GamePlay/)" + path + "\"}";
        std::vector<platform::ScriptedInputEvent> script;
        std::string error;
        ASSERT_TRUE(platform::ScriptedInput::Parse(line, "touch", script, error)) << error;
        ASSERT_TRUE(platform::ScriptedInput::Attach(
            engine, std::make_unique<platform::ScriptedInput>(std::move(script), "touch")));
        Seconds(seconds);
        ASSERT_EQ(errors, "");
    }
};

TEST_F(TouchControlsTest, TheReloadButtonReloadsTheWeaponInHand) {
    Click("TouchControls/ReloadButton");
    EXPECT_TRUE(Magazine("AssaultRifle").IsReloading());
}

TEST_F(TouchControlsTest, TheSwitchButtonTakesBackTheLastWeapon) {
    Tap({'1'});
    Seconds(0.5);
    ASSERT_EQ(Held(), "Pistol");
    Click("TouchControls/SwitchWeaponButton", 0.5);
    EXPECT_EQ(Held(), "AssaultRifle");
}

TEST_F(TouchControlsTest, ThePromptShowsInReachAndATapOnItPicksTheWeaponUp) {
    platform::GameObject* prompt = engine.Find("Canvas/GamePlay/PickupPrompt", true);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->activeSelf());
    player().SetPosition({0, 1.02f, -25.2f});  // before the rack, the shotgun nearest
    Frames(3);
    ASSERT_TRUE(prompt->activeSelf());
    EXPECT_EQ(prompt->transform().Find("Text")->GetComponent<platform::Text>()->text,
              "Pick up Shotgun");
    Click("PickupPrompt", 0.5);
    EXPECT_EQ(Held(), "Shotgun");
    EXPECT_EQ(Slot("Primary", 1), Asset("Shotgun"));
}

}  // namespace
