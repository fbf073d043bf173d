#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "RunVantage.h"
#include "app/CommandLine.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    fs::path dataDir;
    void SetUp() override {
        dataDir = fs::temp_directory_path() /
                  ("vantage-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    std::map<std::string, int32_t> Stored() {
        auto opened = platform::PreferenceStore::Open(dataDir);
        std::map<std::string, int32_t> values;
        for (const auto& [key, value] : opened.store->List())
            values[key] = value;
        return values;
    }
    static std::vector<nlohmann::json> Events(const std::string& jsonLines,
                                              const std::string& kind = {}) {
        std::vector<nlohmann::json> events;
        std::istringstream in(jsonLines);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_discarded() && (kind.empty() || e.value("ev", "") == kind))
                events.push_back(e);
        }
        return events;
    }
};

TEST_F(ProgramTest, AHeadlessStartGoesFromTheSplashToTheMenuAndWritesTheFirstRunValues) {
    ProgramRun run = RunVantage(
        {"--headless", "--frames", "300", "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto scenes = Events(run.out, "scene");
    ASSERT_EQ(scenes.size(), 2u) << run.out;
    EXPECT_EQ(scenes[0]["name"], "Splash");
    EXPECT_EQ(scenes[1]["name"], "Menu");
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 3.5, 0.05);
    auto values = Stored();
    EXPECT_EQ(values["GamePlayHealth"], 10);
    EXPECT_EQ(values["IS_FIRST_TIME"], 1);
    EXPECT_EQ(values["IS_UPDATED_1_4"], 1);
    EXPECT_EQ(values["LEVEL_Sniper"], 1);
    EXPECT_EQ(values["Assault_IS_LOCKED_GUN1"], 1);
    EXPECT_EQ(values.size(), 38u)
        << "10 + 10 gun flags, 20 level records, 6 counters and 2 markers";

    ProgramRun second = RunVantage(
        {"--headless", "--frames", "300", "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(second.status, 0) << second.err;
    auto writes = Events(second.out, "pref");
    ASSERT_EQ(writes.size(), 1u) << second.out;
    EXPECT_EQ(writes[0]["key"], "GamePlayHealth");
    EXPECT_EQ(Stored(), values);
}

TEST_F(ProgramTest, AnAssaultMissionStartedDirectlyRunsOutOfTimeAndEndsInGameOver) {
    ProgramRun run = RunVantage({"--headless", "--mode", "Assault", "--level", "1", "--seconds",
                                 "195", "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto scenes = Events(run.out, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "Menu");
    EXPECT_EQ(scenes[1]["name"], "Assault");
    auto missions = Events(run.out, "mission");
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0]["time"], 190);
    EXPECT_EQ(missions[0]["enemies"], 6);
    auto ticks = Events(run.out, "timer");
    ASSERT_EQ(ticks.size(), 190u);
    EXPECT_EQ(ticks.front()["remaining"], 189);
    EXPECT_EQ(ticks.back()["remaining"], 0);
    auto results = Events(run.out, "result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["outcome"], "timeout");
    EXPECT_NEAR(results[0]["t"].get<double>() - ticks.back()["t"].get<double>(), 2.0, 0.02);
    auto statuses = Events(run.out, "status");
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back()["value"], "GAME_OVER");
}

TEST_F(ProgramTest, ADamagedStoreIsKeptAsideWithOneMessageAndTheGameRuns) {
    fs::create_directories(dataDir);
    { std::ofstream(dataDir / "prefs.sqlite3") << std::string(4096, 'x'); }
    ProgramRun run = RunVantage({"--headless", "--frames", "250", "--data-dir", dataDir.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    int mentions = 0;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);)
        mentions += line.find("prefs.sqlite3") != std::string::npos;
    EXPECT_EQ(mentions, 1) << run.err;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadFile(entry.path()), std::string(4096, 'x'));
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(Stored()["GamePlayHealth"], 10);
}

TEST_F(ProgramTest, AScriptedClickPressesTheMenusPlayButton) {
    fs::create_directories(dataDir);
    const fs::path script = dataDir / "click.jsonl";
    {
        std::ofstream(script) << R"({"at": 0.5, "click": "Canvas/MainMenu/PlayButton"})"
                              << "\n";
    }
    ProgramRun run = RunVantage({"--headless", "--scene", "Menu", "--frames", "60", "--input",
                                 script.string(), "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto clicks = Events(run.out, "click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/MainMenu/PlayButton");
    bool opened = false;
    for (const auto& e : Events(run.out, "active"))
        opened |= e["path"] == "Canvas/ModeSelection" && e["value"] == true;
    EXPECT_TRUE(opened) << "the play button opens the mode selection";
}

TEST_F(ProgramTest, DyingInTheFireEndsTheMissionAndTheMenuButtonLeadsBackToTheMainMenu) {
    fs::create_directories(dataDir);
    const fs::path script = dataDir / "burn.jsonl";
    {
        // Walk right, then forward into the yard's fire, and stay there.
        std::ofstream(script) << R"({"at":0.5,"key":100,"down":true})"
                              << "\n"
                              << R"({"at":2.0,"key":100,"down":false})"
                              << "\n"
                              << R"({"at":2.0,"key":119,"down":true})"
                              << "\n"
                              << R"({"at":3.0,"key":119,"down":false})"
                              << "\n"
                              << R"({"at":15.5,"click":"Canvas/GameOver/MenuButton"})"
                              << "\n";
    }
    ProgramRun run =
        RunVantage({"--headless", "--mode", "Assault", "--level", "1", "--seconds", "17", "--input",
                    script.string(), "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Events(run.out, "death").size(), 1u);
    const auto damage = Events(run.out, "damage");
    ASSERT_FALSE(damage.empty());
    EXPECT_LE(damage.back()["health"].get<int>(), 0);
    auto statuses = Events(run.out, "status");
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[statuses.size() - 2]["value"], "GAME_OVER");
    EXPECT_EQ(statuses.back()["value"], "BEGIN")
        << "no late death routine undoes the return to the menu";
    auto screens = Events(run.out, "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back()["name"], "MAIN_MENU");
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

TEST_F(ProgramTest, ThePrefsToolReadsAndWritesTheSameStore) {
    ASSERT_EQ(
        RunVantage({"prefs", "--data-dir", dataDir.string(), "set", "TOTAL_STARS", "8000"}).status,
        0);
    ProgramRun get = RunVantage({"prefs", "--data-dir", dataDir.string(), "get", "TOTAL_STARS"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "8000\n");
}

TEST_F(ProgramTest, WithoutADisplayOrHeadlessItSaysSoInOneLine) {
    ProgramRun run = RunVantage({"--frames", "1", "--data-dir", dataDir.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos);
}

TEST(CommandLine, BadArgumentsGetOneMessageNamingThem) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames", "ten"}, "--frames ten: expected a whole number >= 0"},
        {{"--frames"}, "--frames needs a value"},
        {{"--mode", "Racing"}, "--mode Racing: expected Sniper, Assault or TDM"},
        {{"--mode", "Sniper", "--level", "37"}, "--level 37: levels are 1..36"},
        {{"--mode", "TDM", "--level", "2"}, "--level 2: a team match has level 1 only"},
        {{"--level", "3"}, "--level needs --mode"},
        {{"--fixed-dt", "0"}, "--fixed-dt 0: expected seconds in (0, 1]"},
        {{"--seed", "-1"}, "--seed -1: expected a whole number 0..4294967295"},
        {{"--fly"}, "unknown argument \"--fly\" (see vantage --help)"},
    };
    for (const auto& [args, message] : cases)
        EXPECT_EQ(app::ParseCommandLine(args).error, message);

    app::ParseResult ok = app::ParseCommandLine(
        {"--headless", "--mode", "Assault", "--level", "12", "--seconds", "2.5"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_EQ(ok.options.level, 12);
    EXPECT_EQ(ok.options.seconds, 2.5);
    EXPECT_EQ(app::ParseCommandLine({"--mode", "TDM"}).options.level, 1);
}

}  // namespace
