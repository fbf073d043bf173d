/*
 * Runs the built game with chosen arguments and checks what can be seen from outside: exit status,
 * both output streams, the files left behind and the stored preferences. Where a run gets
 * `--events -`, its event log arrives on standard output as one JSON object a line, which Events()
 * parses and filters. Each fixture test has a data directory of its own, and runs within one test
 * share state only through it. The last test calls the command line parser directly, without
 * starting the program.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>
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
        // The process id and the test's name together keep tests that run at the same time, in one
        // process or several, out of each other's directories.
        dataDir = fs::temp_directory_path() /
                  ("vantage-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name, so that a test
        // starts without a preference store.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // Reads the whole preference store from the data directory through the game's own
    // PreferenceStore. Call it after the run has ended, so that it sees the final values.
    std::map<std::string, int32_t> Stored() {
        auto opened = platform::PreferenceStore::Open(dataDir);
        std::map<std::string, int32_t> values;
        for (const auto& [key, value] : opened.store->List())
            values[key] = value;
        return values;
    }
    // Parses an event log, keeping the events whose "ev" is `kind`, or all of them when `kind` is
    // empty. Their order is that of the log, so front() and back() are the first and the last in
    // time.
    static std::vector<nlohmann::json> Events(const std::string& jsonLines,
                                              const std::string& kind = {}) {
        std::vector<nlohmann::json> events;
        std::istringstream in(jsonLines);
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off a line that is not JSON comes back as discarded and is
            // skipped, so other text on the same stream does no harm.
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_discarded() && (kind.empty() || e.value("ev", "") == kind))
                events.push_back(e);
        }
        return events;
    }
};

// 300 frames of 1/60 s make 5 s, enough to pass the change to the menu at about 3.5 s.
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
    // Indexing the map gives 0 for a key that is not there, so a preference missing from the store
    // fails its own check here.
    EXPECT_EQ(values["GamePlayHealth"], 10);
    EXPECT_EQ(values["IS_FIRST_TIME"], 1);
    EXPECT_EQ(values["IS_UPDATED_1_4"], 1);
    EXPECT_EQ(values["LEVEL_Sniper"], 1);
    EXPECT_EQ(values["Assault_IS_LOCKED_GUN1"], 1);
    EXPECT_EQ(values.size(), 38u)
        << "10 + 10 gun flags, 20 level records, 6 counters and 2 markers";

    // The same directory again: this start finds the first run's store, so the first-run values
    // must not be written a second time.
    ProgramRun second = RunVantage(
        {"--headless", "--frames", "300", "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(second.status, 0) << second.err;
    auto writes = Events(second.out, "pref");
    ASSERT_EQ(writes.size(), 1u) << second.out;
    EXPECT_EQ(writes[0]["key"], "GamePlayHealth");
    // The one write leaves GamePlayHealth at the value it had, so the store as a whole equals the
    // one after the first run.
    EXPECT_EQ(Stored(), values);
}

// Nobody plays here: there is neither `--autoplay` nor an input script. The 195 s outlast the
// mission's 190 s by enough to take in the result, which follows the last tick by 2 s.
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
    // One tick for each second: the first already shows 189, the last 0, which makes 190.
    ASSERT_EQ(ticks.size(), 190u);
    EXPECT_EQ(ticks.front()["remaining"], 189);
    EXPECT_EQ(ticks.back()["remaining"], 0);
    auto results = Events(run.out, "result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["outcome"], "timeout");
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s (about 0.017 s).
    EXPECT_NEAR(results[0]["t"].get<double>() - ticks.back()["t"].get<double>(), 2.0, 0.02);
    auto statuses = Events(run.out, "status");
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back()["value"], "GAME_OVER");
}

// 4096 bytes of 'x' lack the header of an SQLite database, so the store cannot be opened as it is.
// The run must go on with a new store and still keep the damaged one.
TEST_F(ProgramTest, ADamagedStoreIsKeptAsideWithOneMessageAndTheGameRuns) {
    fs::create_directories(dataDir);
    { std::ofstream(dataDir / "prefs.sqlite3") << std::string(4096, 'x'); }
    ProgramRun run = RunVantage({"--headless", "--frames", "250", "--data-dir", dataDir.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    int mentions = 0;
    std::istringstream err(run.err);
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line that names the file
    // twice still counts once.
    for (std::string line; std::getline(err, line);)
        mentions += line.find("prefs.sqlite3") != std::string::npos;
    EXPECT_EQ(mentions, 1) << run.err;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix; whatever follows "corrupt-" is left open.
        if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            ++kept;
            // The kept file must hold the old bytes unchanged, so that something could still be
            // recovered from it.
            EXPECT_EQ(ReadFile(entry.path()), std::string(4096, 'x'));
        }
    }
    EXPECT_EQ(kept, 1);
    // A fresh store has taken the old one's place and holds the first-run value.
    EXPECT_EQ(Stored()["GamePlayHealth"], 10);
}

// The click comes at 0.5 s, halfway through the 60 frames, which leaves the other half second for
// the menu to react.
TEST_F(ProgramTest, AScriptedClickPressesTheMenusPlayButton) {
    fs::create_directories(dataDir);
    const fs::path script = dataDir / "click.jsonl";
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the program opens it.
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
    // The click event shows only that the button was hit; the mode selection becoming active shows
    // that its handler ran.
    for (const auto& e : Events(run.out, "active"))
        opened |= e["path"] == "Canvas/ModeSelection" && e["value"] == true;
    EXPECT_TRUE(opened) << "the play button opens the mode selection";
}

// The training yard's fire (the Sniper practice range is the yard) burns a player who stays
// in it to death.
TEST_F(ProgramTest, TheYardsFireKillsAPlayerWhoStaysInIt) {
    fs::create_directories(dataDir);
    // The walk takes 1.5 s to the right and 1 s forward and is over at 3 s; the remaining 11 s of
    // the run are for the fire.
    const fs::path script = dataDir / "burn.jsonl";
    // Walk right, then forward into the fire, and stay there.
    std::ofstream(script) << R"({"at":0.5,"key":100,"down":true})"
                          << "\n"
                          << R"({"at":2.0,"key":100,"down":false})"
                          << "\n"
                          << R"({"at":2.0,"key":119,"down":true})"
                          << "\n"
                          << R"({"at":3.0,"key":119,"down":false})"
                          << "\n";
    ProgramRun run =
        RunVantage({"--headless", "--mode", "Sniper", "--level", "1", "--seconds", "14", "--input",
                    script.string(), "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Exactly one death: the fire keeps burning after it, but the player must not die a second
    // time.
    EXPECT_EQ(Events(run.out, "death").size(), 1u);
    const auto damage = Events(run.out, "damage");
    ASSERT_FALSE(damage.empty());
    // The last damage event is the one that matters, as health may go below 0 but must not stay
    // above it.
    EXPECT_LE(damage.back()["health"].get<int>(), 0);
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

// A death in an Assault mission ends it with Game Over, whose menu button leads back to the
// main menu; the death routines that start in every dead frame do not undo that return.
TEST_F(ProgramTest, DyingEndsTheMissionAndTheMenuButtonLeadsBackToTheMainMenu) {
    fs::create_directories(dataDir);
    // The script ends the mission at 1 s and clicks the menu button at 5.5 s. The 1.5 s left after
    // the click give a late death routine time to show itself.
    const fs::path script = dataDir / "die.jsonl";
    std::ofstream(script) << R"({"at":1.0,"axis":"Test.MissionEnd","value":-2})"
                          << "\n"
                          << R"({"at":5.5,"click":"Canvas/GameOver/MenuButton"})"
                          << "\n";
    ProgramRun run =
        RunVantage({"--headless", "--mode", "Assault", "--level", "1", "--seconds", "7", "--input",
                    script.string(), "--data-dir", dataDir.string(), "--events", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Events(run.out, "death").size(), 1u);
    auto statuses = Events(run.out, "status");
    // Needed before the index below: size() is unsigned, so with fewer than two entries size() - 2
    // would wrap around to a huge number.
    ASSERT_GE(statuses.size(), 2u);
    // The order is the point: BEGIN has to be the last status. A routine that set GAME_OVER again
    // after the click would push it out of the last place.
    EXPECT_EQ(statuses[statuses.size() - 2]["value"], "GAME_OVER");
    EXPECT_EQ(statuses.back()["value"], "BEGIN")
        << "no late death routine undoes the return to the menu";
    auto screens = Events(run.out, "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back()["name"], "MAIN_MENU");
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

// Setting and getting are two separate runs, so the value can pass from one to the other only
// through the store on disk.
TEST_F(ProgramTest, ThePrefsToolReadsAndWritesTheSameStore) {
    ASSERT_EQ(
        RunVantage({"prefs", "--data-dir", dataDir.string(), "set", "TOTAL_STARS", "8000"}).status,
        0);
    ProgramRun get = RunVantage({"prefs", "--data-dir", dataDir.string(), "get", "TOTAL_STARS"});
    EXPECT_EQ(get.status, 0);
    // The output is the bare number and a newline, with no label, so that a script can use it
    // directly.
    EXPECT_EQ(get.out, "8000\n");
}

// No offscreen video driver is passed here, unlike in the window test below. The one line has to
// name `--headless`, the option that gets the user further.
TEST_F(ProgramTest, WithoutADisplayOrHeadlessItSaysSoInOneLine) {
    ProgramRun run = RunVantage({"--frames", "1", "--data-dir", dataDir.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos);
}

// Splits text at newlines. A newline at the end adds no empty last line: "a\n" is one line and an
// empty text none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of `text` that hold `part`.
int LinesWith(const std::string& text, const std::string& part) {
    // A line that holds `part` several times counts once.
    int count = 0;
    for (const std::string& line : Lines(text))
        count += line.find(part) != std::string::npos;
    return count;
}

// Options that are wrong in themselves end with status 2, while a failure met when using good
// options, such as an unreadable input file, ends with status 1 in the tests below.
TEST_F(ProgramTest, OptionsThatCannotWorkStopTheProgramAtOnceWithOneLine) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fixed-dt", "0.0000004", "--seconds", "1"}, "expected seconds in 0.001..1"},
        {{"--mode", "Sniper", "--level", "0", "--frames", "30"}, "--level 0: levels are 1..36"},
        {{"--scene", "Nope", "--frames", "30"},
         "scenes are Splash, Menu, GameSniper, Assault, TDM, Showcase"},
        {{"--scene", "../..", "--frames", "30"},
         "scenes are Splash, Menu, GameSniper, Assault, TDM, Showcase"},
        {{"--autoplay", "--frames", "30"}, "--autoplay needs --mode Sniper|Assault|TDM"},
        {{"--mode", "TDM", "--autoplay", "--skill", "1.5"}, "--skill 1.5: expected a number 0..1"},
        {{"--mode", "TDM", "--autoplay", "--skill", "good"}, "--skill good: expected a number"},
    };
    for (const auto& [options, message] : cases) {
        // The data directory is passed in each case, so that the check at the end of the loop can
        // tell whether the program touched it.
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string()};
        args.insert(args.end(), options.begin(), options.end());
        ProgramRun run = RunVantage(args, {}, 15);
        // options[1] exists in every case, as each has at least two words; add a shorter one only
        // with another label here.
        EXPECT_EQ(run.status, 2) << options[1] << "\n" << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dataDir)) << "nothing is written before the options are good";
    }
}

// Each file breaks one rule: a directory in place of a file, too many bytes in all, or a line that
// is too long. The program's own data goes to a subdirectory, apart from these inputs.
TEST_F(ProgramTest, AnUnusableInputFileIsOneErrorNamingItAndTheLimit) {
    fs::create_directories(dataDir / "scripts");
    const fs::path longLine = dataDir / "long.jsonl";
    // The 5000 letters alone exceed the 4096 bytes a line may have, while the line is still
    // well-formed JSON, so only its length can be the reason for the error.
    std::ofstream(longLine) << R"({"at":1,"click":")" << std::string(5000, 'A') << "\"}\n";
    const fs::path large = dataDir / "large.jsonl";
    std::ofstream(large).close();
    // Growing the file fills it with zeros, one MiB above the limit of 16, without the test having
    // to write them.
    fs::resize_file(large, 17 * 1024 * 1024);
    // /dev/zero never ends and reports no useful size, so its case passes only if the limit also
    // holds while reading; the large file has a true size to go by.
    const std::pair<std::string, std::string> cases[] = {
        {(dataDir / "scripts").string(), "is a directory, not a scripted input file"},
        {"/dev/zero", "larger than 16 MiB (the limit of a scripted input file)"},
        {large.string(), "larger than 16 MiB (the limit of a scripted input file)"},
        {longLine.string(), ":1: longer than 4096 bytes (the limit of a line)"},
    };
    for (const auto& [path, message] : cases) {
        ProgramRun run = RunVantage({"--headless", "--frames", "30", "--input", path, "--data-dir",
                                     (dataDir / "data").string()},
                                    {}, 15);
        EXPECT_EQ(run.status, 1) << path << "\n" << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(path + ":"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

TEST_F(ProgramTest, AnEventLogThatCannotBeWrittenIsReportedOnceAndEndsTheRun) {
    fs::create_directories(dataDir);
    // The first path opens without trouble and then fails on writing, as /dev/full reports a full
    // disk; the other two already fail when the file is created.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/full", "cannot write the event log: No space left on device"},
        {dataDir.string(), "cannot create the file: Is a directory"},
        {(dataDir / "missing" / "events.jsonl").string(),
         "cannot create the file: No such file or directory"},
    };
    for (const auto& [path, message] : cases) {
        ProgramRun run = RunVantage({"--headless", "--frames", "300", "--events", path,
                                     "--data-dir", (dataDir / "data").string()},
                                    {}, 60);
        EXPECT_EQ(run.status, 1) << path << "\n" << run.err;
        // The run would last 300 frames, yet the failure may be reported only once, not again for
        // each event that follows.
        EXPECT_EQ(LinesWith(run.err, "--events"), 1) << run.err;
        EXPECT_NE(run.err.find("--events " + path + ": " + message), std::string::npos) << run.err;
    }
}

// The event log goes to standard output, and the reader of that pipe has gone (a pager quit,
// `| head` done): the run reports the failed write and ends with status 1, not by a signal.
TEST_F(ProgramTest, AnEventLogReaderThatGoesAwayEndsTheRunWithTheReason) {
    // The pipe and the child process are made by hand, because the test needs an output whose
    // reading end is closed while the program still writes.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const std::string errPath = (dataDir / "err").string();
    fs::create_directories(dataDir);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        // Standard error goes to a file, which the parent reads once the child has ended; with a
        // second pipe it would have to read along.
        if (!std::freopen(errPath.c_str(), "w", stderr))
            _exit(127);
        const std::string data = (dataDir / "data").string();
        // The list has to end with a null pointer, which is how execve finds its end; the same
        // goes for `envp`.
        const char* argv[] = {VANTAGE_BINARY, "--headless", "--frames", "300", "--events", "-",
                              "--data-dir",   data.c_str(), nullptr};
        // execve gives the program this environment and nothing of the test's own. The alarm set
        // below outlives execve, so a program that hangs is ended by SIGALRM after 60 s and fails
        // the WIFEXITED check.
        const char* envp[] = {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null",
                              "ASAN_OPTIONS=detect_leaks=0", nullptr};
        ::alarm(60);
        ::execve(argv[0], const_cast<char**>(argv), const_cast<char**>(envp));
        // Reached only if execve fails. _exit leaves at once, without running the test program's
        // exit handlers or flushing its copied buffers a second time in the child.
        _exit(127);
    }
    ::close(pipeFds[0]);  // nobody reads: the first write fails
    ::close(pipeFds[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string err = ReadFile(errPath);
    // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process; a
    // normal exit shows that the program got the write error instead.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << err;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_EQ(LinesWith(err, "--events"), 1) << err;
    EXPECT_NE(err.find("--events -: cannot write the event log: Broken pipe"), std::string::npos)
        << err;
}

// Each round plays from a copy of the assets with one scene damaged: once it is no longer JSON,
// once it is valid JSON with nothing to play in it.
TEST_F(ProgramTest, AnUnusableMissionSceneEndsADirectStartWithTheReasonAndStatus1) {
    struct Damage {
        const char* name;
        bool cut;              // half the file, so it is not JSON
        const char* replaced;  // else the whole scene
        const char* reason;    // a line of the standard error
    };
    const Damage damages[] = {
        {"cut in half", true, "", "scenes/Assault.json:"},
        {"no mission in it", false, R"({"name": "Assault", "objects": []})", "Assault"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const fs::path assets = dataDir / "assets";
        // The copy is made anew each round, so the damage of one round does not carry over to the
        // next.
        fs::remove_all(assets);
        fs::create_directories(dataDir);
        fs::copy(VANTAGE_ASSET_DIR, assets, fs::copy_options::recursive);
        // The scene is read before the stream below truncates the file; the other way round there
        // would be nothing left to cut in half.
        const std::string scene = ReadFile(assets / "scenes/Assault.json");
        std::ofstream(assets / "scenes/Assault.json", std::ios::trunc)
            << (d.cut ? scene.substr(0, scene.size() / 2) : std::string(d.replaced));
        ProgramRun run =
            RunVantage({"--headless", "--mode", "Assault", "--level", "1", "--seconds", "20",
                        "--events", "-", "--data-dir", (dataDir / "data").string()},
                       {"VANTAGE_ASSET_DIR=" + assets.string()}, 120);
        EXPECT_EQ(run.status, 1) << run.err;
        // At least one line, not exactly one: further lines about the same failure are allowed.
        EXPECT_GE(LinesWith(run.err, d.reason), 1) << run.err;
        // The run may take 20 s, so a last event before 10 s shows that it stopped by itself.
        EXPECT_LT(Events(run.out).back()["u"].get<double>(), 10.0)
            << "the run ends when the mission cannot be played, not at its time limit";
    }
}

TEST_F(ProgramTest, TheWindowTakesPhoneShapesAndTheMenuIsLaidOutToThem) {
    struct Shape {
        const char* window;
        int width, height;
    };
    // One shape is much wider (20:9) and one squarer (4:3), so a layout made for a single fixed
    // ratio would show up in one of them.
    for (const Shape shape : {Shape{"2400x1080", 2400, 1080}, Shape{"1600x1200", 1600, 1200}}) {
        const fs::path png = dataDir / (std::string(shape.window) + ".png");
        ProgramRun run = RunVantage(
            {"--window", shape.window, "--scene", "Menu", "--frames", "10", "--screenshot",
             png.string(), "--data-dir", (dataDir / "data").string()},
            // The GL driver and fontconfig keep allocations past exit, which a
            // sanitizer build would report as leaks of the program.
            {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"},
            120);
        ASSERT_EQ(run.status, 0) << run.err;
        int w = 0, h = 0, channels = 0;
        // The last argument asks for three bytes a pixel whatever the file holds, which the index
        // 3 * (y * w + x) below depends on.
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, shape.width);
        EXPECT_EQ(h, shape.height);
        // The light title and button of the menu sit centred across the whole frame (the rows
        // of the middle: the corners hold the cross-promotion buttons).
        int left = w, right = -1;
        // Leaves out the top and bottom fifth: at a height of 1080 the rows 216 to 863 are
        // searched.
        for (int y = h / 5; y < h * 4 / 5; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = pixels + 3 * (y * w + x);
                // Finds the outermost bright pixels. If there are none, `right` stays -1 and the
                // check below reports an empty picture.
                if (p[0] > 180 && p[1] > 180 && p[2] > 160) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Freed before the next ASSERT, which returns from the test when it fails and would leave
        // the pixels allocated.
        stbi_image_free(pixels);
        ASSERT_GE(right, 0) << "nothing drawn";
        // The middle of the bright area may be off by 2% of the width, which is 48 pixels at 2400.
        EXPECT_NEAR((left + right) / 2.0, w / 2.0, w * 0.02) << shape.window;
    }
}

// Compares whole messages, so a change of wording in the parser has to be made here too. `--level
// 0` is tried before and after `--mode` with the same result: the level is judged once the whole
// line is known.
TEST(CommandLine, BadArgumentsGetOneMessageNamingThem) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames", "ten"}, "--frames ten: expected a whole number 0..10000000"},
        {{"--frames"}, "--frames needs a value"},
        {{"--mode", "Racing"}, "--mode Racing: expected Sniper, Assault or TDM"},
        {{"--mode", "Sniper", "--level", "37"}, "--level 37: levels are 1..36"},
        {{"--mode", "TDM", "--level", "2"}, "--level 2: a team match has level 1 only"},
        {{"--level", "3"}, "--level needs --mode"},
        {{"--fixed-dt", "0"}, "--fixed-dt 0: expected seconds in 0.001..1"},
        {{"--fixed-dt", "0.0000004"}, "--fixed-dt 0.0000004: expected seconds in 0.001..1"},
        {{"--frames", "10000001"}, "--frames 10000001: expected a whole number 0..10000000"},
        {{"--seconds", "1e9"},
         "--seconds 1e9: a run takes at most 10000000 frames, and a frame step of 1/60 s "
         "makes 60000000000"},
        {{"--seconds", "20000", "--fixed-dt", "0.001"},
         "--seconds 20000: a run takes at most 10000000 frames, and a frame step of 0.001 s "
         "makes 20000000"},
        {{"--mode", "Sniper", "--level", "0"}, "--level 0: levels are 1..36"},
        {{"--level", "0", "--mode", "Assault"}, "--level 0: levels are 1..36"},
        {{"--mode", "Assault", "--level", "two"},
         "--level two: expected a level number; levels are 1..36"},
        {{"--mode", "TDM", "--level", "0"}, "--level 0: a team match has level 1 only"},
        {{"--scene", "Nope"},
         "--scene Nope: not a scene of the game; scenes are Splash, Menu, GameSniper, "
         "Assault, TDM, Showcase"},
        {{"--scene", "../.."},
         "--scene ../..: not a scene of the game; scenes are Splash, Menu, GameSniper, "
         "Assault, TDM, Showcase"},
        {{"--window", "100x100"},
         "--window 100x100: expected WIDTHxHEIGHT in pixels, each side 320..7680"},
        {{"--window", "2400"},
         "--window 2400: expected WIDTHxHEIGHT in pixels, each side 320..7680"},
        {{"--window", "2400x1080x3"},
         "--window 2400x1080x3: expected WIDTHxHEIGHT in pixels, each side 320..7680"},
        {{"--window", "7681x1080"},
         "--window 7681x1080: expected WIDTHxHEIGHT in pixels, each side 320..7680"},
        {{"--headless", "--fullscreen"},
         "--window and --fullscreen need a window; leave out --headless"},
        {{"--gles", "--headless"},
         "--gles needs a window (it picks its graphics context); leave out --headless"},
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
    // Without `--level` a team match gets level 1, the only one it accepts.
    EXPECT_EQ(app::ParseCommandLine({"--mode", "TDM"}).options.level, 1);

    // Sits exactly on two limits: 0.001 s is the smallest step, and 10000 s of it make 10000000
    // frames, the most a run may take. Both must still be accepted.
    app::ParseResult phone = app::ParseCommandLine(
        {"--window", "1600x1200", "--fullscreen", "--seconds", "10000", "--fixed-dt", "0.001"});
    EXPECT_TRUE(phone.error.empty()) << phone.error;
    EXPECT_EQ(phone.options.windowWidth, 1600);
    EXPECT_EQ(phone.options.windowHeight, 1200);
    EXPECT_TRUE(phone.options.fullscreen);
}

}  // namespace
