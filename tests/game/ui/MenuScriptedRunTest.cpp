#include <vector>

#include "MenuFixture.h"
#include "platform/input/ScriptedInput.h"

namespace {

struct ScriptedRun {
    const char* script;  // in assets/demo/
    double seconds;
    std::vector<std::string> scenes;  // in the order entered
    GAME_MODE mode;
    int tokensSpent;
};
void PrintTo(const ScriptedRun& run, std::ostream* os) {
    *os << run.script;
}

// The demo scripts play the menus by clicks alone, from the splash through the armory (its
// interstitial closed) to a mission and, once it has timed out and the interstitial after
// Game Over is closed, back to the menu. Each runs on a fresh engine: script times count from
// its start.
class MenuScriptedRunTest : public MenuFixture, public ::testing::WithParamInterface<ScriptedRun> {
protected:
    std::vector<std::string> Run(const std::string& script, double seconds) {
        std::string error;
        auto input = platform::ScriptedInput::Load(
            std::filesystem::path(VANTAGE_ASSET_DIR) / "demo" / script, error);
        EXPECT_NE(input, nullptr) << error;
        if (input == nullptr)
            return {};
        platform::ScriptedInput::Attach(engine, std::move(input));
        EXPECT_TRUE(engine.LoadScene("Splash"));
        std::vector<std::string> scenes;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine.Step(kFrame);
            const std::string& name = engine.activeScene()->name();
            if (scenes.empty() || scenes.back() != name)
                scenes.push_back(name);
        }
        return scenes;
    }
};

TEST_P(MenuScriptedRunTest, ClicksAloneLeadFromTheSplashToTheMissionAndBack) {
    const ScriptedRun& c = GetParam();
    EXPECT_EQ(Run(c.script, c.seconds), c.scenes);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(game().GameMode, c.mode);
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_EQ(prefs->GetInt(AppConstants::GamePlayHealth), 10 - c.tokensSpent)
        << "the tokens are reset once a launch, not at every return to the menu";
    EXPECT_EQ(ui().CurrentScreen(), SCREEN_NAME::MAIN_MENU);
}

INSTANTIATE_TEST_SUITE_P(
    Demos, MenuScriptedRunTest,
    ::testing::Values(
        ScriptedRun{"menu-assault.jsonl",
                    219,
                    {"Splash", "Menu", "Assault", "Menu"},
                    GAME_MODE::Assault,
                    1},
        // A Sniper mission starts from its briefing, which spends no token.
        ScriptedRun{"menu-sniper.jsonl",
                    112,
                    {"Splash", "Menu", "GameSniper", "Menu"},
                    GAME_MODE::Sniper,
                    0},
        ScriptedRun{"menu-tdm.jsonl", 446, {"Splash", "Menu", "TDM", "Menu"}, GAME_MODE::TDM, 1}));

}  // namespace
