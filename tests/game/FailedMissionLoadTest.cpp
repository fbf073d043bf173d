/*
 * Runs the game on a copy of its assets whose Assault scene is missing, malformed or unplayable,
 * and checks that the player lands on a working menu that gives the reason. For each Damage case
 * the fixture's constructor builds a temporary asset directory and hands it to GameFixture, and
 * the destructor deletes it. The test body is the same for all cases; only the expected reason
 * differs.
 */
#include "GameFixture.h"

#include <unistd.h>
#include <fstream>
#include <optional>

#include "platform/ui/EventSystem.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    // Becomes part of the temporary directory's name and, without its dashes, of the test's name,
    // so it must stay unique among the cases.
    const char* what;
    std::optional<std::string> assaultScene;  // the file's text; none = the file is missing
    const char* reason;                       // what the menu and the log say
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.what;
}

// The game's assets with the Assault scene replaced (or left out); the rest are links to the
// real files.
fs::path AssetsWithAssault(const Damage& damage) {
    const fs::path real = VANTAGE_ASSET_DIR;
    const fs::path dir = fs::temp_directory_path() /
                         ("vantage-damaged-" + std::to_string(::getpid()) + "-" + damage.what);
    // Leftovers under the same name would make the link creation below throw.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(real)) {
        // "scenes" has to be a real directory: through a link, the damaged Assault.json would be
        // written over the real one.
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(real / "scenes")) {
        if (entry.path().filename() != "Assault.json")
            fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    }
    // An empty string would still create an empty file; only nullopt leaves it out. The temporary
    // stream closes at the end of the statement, so the text is on disk before the engine reads
    // it.
    if (damage.assaultScene)
        std::ofstream(dir / "scenes" / "Assault.json") << *damage.assaultScene;
    return dir;
}

class FailedMissionLoadTest : public GameFixture, public ::testing::WithParamInterface<Damage> {
protected:
    // GetParam() is static, so it can be called before the WithParamInterface base is constructed.
    FailedMissionLoadTest() : GameFixture(AssetsWithAssault(GetParam())) {}
    // remove_all deletes the links themselves and does not follow them into the real assets.
    ~FailedMissionLoadTest() override { fs::remove_all(engine.options().assetDir); }

    void SetUp() override {
        GameFixture::SetUp();
        ui = &engine.AddSubsystem<platform::EventSystem>(engine);
        // Takes messages of every level, because the test also looks for a line that must not
        // appear.
        engine.log().AddSink(
            [this](platform::LogLevel, std::string_view text) { log += std::string(text) + "\n"; });
    }

    platform::EventSystem* ui = nullptr;
    std::string log;
};

TEST_P(FailedMissionLoadTest, GivesAWorkingMenuWithTheReason) {
    Load("Menu");
    // What the armory's start does.
    game().GameMode = GAME_MODE::Assault;
    game().currentLevel = 1;
    game().gameStatus = GAME_STATUS::GAME_PLAY;
    GameManager::UI->Show(SCREEN_NAME::LOADING);
    Seconds(4);  // the loading screen stays up for its minimum time

    ASSERT_EQ(engine.activeScene()->name(), "Menu");
    EXPECT_EQ(game().gameStatus, GAME_STATUS::BEGIN);
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::MAIN_MENU);
    platform::GameObject* notice = engine.Find("Canvas/MainMenu/Notice");
    ASSERT_NE(notice, nullptr);
    const std::string shown = notice->GetComponent<platform::Text>()->text;
    EXPECT_NE(shown.find("The Assault mission could not be started"), std::string::npos) << shown;
    EXPECT_NE(shown.find(GetParam().reason), std::string::npos) << shown;
    EXPECT_NE(errors.find(GetParam().reason), std::string::npos) << errors;
    EXPECT_NE(errors.find("scenes/Assault.json"), std::string::npos)
        << "the log says what is wrong and where: " << errors;
    EXPECT_EQ(log.find("Loading complete"), std::string::npos) << log;

    std::string error;
    ASSERT_TRUE(ui->Click("Canvas/MainMenu/PlayButton", error)) << error;
    Frames(1);
    EXPECT_TRUE(engine.Find("Canvas/ModeSelection") != nullptr) << "the menu works";
}

// "not-json" breaks off inside an object, while "bad-reference" is valid JSON whose level
// "nowhere" matches no object in the scene.
INSTANTIATE_TEST_SUITE_P(
    Damages, FailedMissionLoadTest,
    ::testing::Values(
        Damage{"missing", std::nullopt, "scenes/Assault.json is missing or damaged"},
        Damage{"not-json", R"({"name": "Assault", "objects": [ {"name": 5)",
               "scenes/Assault.json is missing or damaged"},
        Damage{"not-a-scene", R"([1, 2, 3])", "scenes/Assault.json is missing or damaged"},
        Damage{"bad-reference", R"({"name": "Assault", "objects": [{"name": "A", "components": [
                   {"type": "GameController", "levels": ["nowhere"]}]}]})",
               "scenes/Assault.json is missing or damaged"},
        // Scenes that load but cannot be played.
        Damage{"no-timer", R"({"name": "Assault", "objects": [{"name": "Control", "components": [
                   {"type": "GameController"}]}]})",
               "needs a UIManager and a Timer"},
        Damage{"no-controller", R"({"name": "Assault", "objects": [{"name": "Ground"}]})",
               "scenes/Assault.json has no GameController"}),
    [](const auto& info) {
        // GoogleTest does not allow dashes in parameter names: "not-a-scene" becomes "notascene".
        std::string name = info.param.what;
        std::erase(name, '-');
        return name;
    });

}  // namespace
