#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunVantage.h"

namespace {

namespace fs = std::filesystem;

// The program as a player runs it: a mission started from the command line, won, its screen's
// continue pressed; then the records are read back with `vantage prefs`.
TEST(WonMissionRun, AWonMissionIsSavedAndItsContinueLeadsToTheMenu) {
    const fs::path dir = fs::temp_directory_path() / ("vantage-won-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path input = dir / "input.jsonl";
    std::ofstream(input) << R"({"at":1.5,"axis":"Test.MissionEnd","value":1})" << '\n'
                         << R"({"at":5.0,"click":"Canvas/LevelComplete/MenuButton"})" << '\n';
    const std::string data = (dir / "data").string();
    ProgramRun run =
        RunVantage({"--headless", "--mode", "Assault", "--level", "1", "--input", input.string(),
                    "--seconds", "6", "--data-dir", data, "--events", "-"},
                   {}, 120);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("ev":"won")"), std::string::npos);
    const size_t menuAgain = run.out.rfind(R"({"ev":"scene","frame")");
    ASSERT_NE(menuAgain, std::string::npos);
    EXPECT_NE(run.out.find(R"("name":"Menu")", menuAgain), std::string::npos)
        << "the continue goes back to the menu";

    auto get = [&](const std::string& key) {
        ProgramRun r = RunVantage({"prefs", "--data-dir", data, "get", key}, {}, 60);
        EXPECT_EQ(r.status, 0) << r.err;
        return std::stoi(r.out.empty() ? "-1" : r.out);
    };
    // Level 1 of Assault: 190 s, 6 enemies; won 2 s after the last death, 3 s in.
    EXPECT_EQ(get("LEVEL_Assault"), 2);
    const int left = get("LEVEL_REMAINING_TIME1");
    EXPECT_GE(left, 185);
    EXPECT_EQ(get("LEVEL_STARS1"), 8);
    EXPECT_EQ(get("SCORES"), 8 * left);
    EXPECT_EQ(get("TOTAL_STARS"), 500 * 6);
    EXPECT_EQ(get("GamePlayHealth"), 10) << "10 at the menu, 9 after the start, the token refunded";
    fs::remove_all(dir);
}

// The won screen's next button: the next level of the mode starts at once, for a play token.
TEST(WonMissionRun, TheNextButtonStartsTheNextLevel) {
    const fs::path dir = fs::temp_directory_path() / ("vantage-next-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path input = dir / "input.jsonl";
    std::ofstream(input) << R"({"at":1.5,"axis":"Test.MissionEnd","value":1})" << '\n'
                         << R"({"at":5.0,"click":"Canvas/LevelComplete/NextButton"})" << '\n';
    const std::string data = (dir / "data").string();
    ProgramRun run =
        RunVantage({"--headless", "--mode", "Assault", "--level", "1", "--input", input.string(),
                    "--seconds", "6", "--data-dir", data, "--events", "-"},
                   {}, 120);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("level":2,"mode":"Assault")"), std::string::npos)
        << "level 2 started";
    ProgramRun tokens = RunVantage({"prefs", "--data-dir", data, "get", "GamePlayHealth"}, {}, 60);
    EXPECT_EQ(tokens.out, "9\n")
        << "spent by the start, refunded by the win, spent by the next start";
    fs::remove_all(dir);
}

}  // namespace
