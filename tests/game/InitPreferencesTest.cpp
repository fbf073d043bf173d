/*
 * Checks the start-up pass that fills a preference store with first-run values, keeps existing
 * progress and refills the play tokens once per launch. The first tests run it in the fixture's
 * engine on an in-memory store. The later ones build one engine per launch over a shared data
 * directory, so a launch reads what the one before left on disk. Two parameterised tests fork a
 * child that is ended partway through its writes; the parent then opens the same directory and
 * checks what survived.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "../platform/prefs/TempDir.h"
#include "GameFixture.h"
#include "app/CompositionRoot.h"
#include "game/AppConstants.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

class InitPreferencesTest : public GameFixture {
protected:
    // Runs the preference pass as a scene start does.
    void StartPass() {
        // The frame stepped after the load lets the component start before a test reads any
        // values. Calling this again repeats the pass within the same launch, because the engine
        // stays the same.
        ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "P", "objects": [
            {"name": "Prefs", "components": [{"type": "InitPreferences"}]}]})"));
        Frames(1);
    }
    int32_t Get(const std::string& key) { return prefs->GetInt(key); }
};

TEST_F(InitPreferencesTest, AFreshInstallGetsTheFirstRunValues) {
    StartPass();
    const std::pair<std::string, int32_t> expected[] = {
        {"IS_FIRST_TIME", 1},
        {"IS_UPDATED_1_4", 1},
        {"GamePlayHealth", 10},
        {"IS_LOCKED_GUN1", 1},
        {"IS_LOCKED_GUN5", 0},
        {"Assault_IS_LOCKED_GUN1", 1},
        {"Assault_IS_LOCKED_GUN2", 0},
        {"LEVEL_Sniper", 1},
        {"LEVEL_Assault", 1},
        {"TOTAL_STARS", 0},
        {"SCORES", 0},
        {"INTERSTITIAL_AD", 0},
        {"LEVEL_STARS10", 0},
        {"LEVEL_REMAINING_TIME10", 0},
    };
    for (const auto& [key, value] : expected) {
        // Presence is checked separately because many expected values are 0, which alone would not
        // prove that the pass wrote the key.
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(Get(key), value) << key;
    }
    int perLevel = 0;
    for (const auto& [key, value] : prefs->store().List()) {
        // rfind with position 0 matches only at the start of the key, so "LEVEL_Sniper" is not
        // counted. Ten star keys and ten time keys make 20.
        perLevel += key.rfind("LEVEL_STARS", 0) == 0 || key.rfind("LEVEL_REMAINING_TIME", 0) == 0;
    }
    EXPECT_EQ(perLevel, 20) << "levels 1..10 only";
    EXPECT_FALSE(prefs->HasKey("LEVEL_STARS11"));
    EXPECT_FALSE(prefs->HasKey("TDM"));
}

TEST_F(InitPreferencesTest, AnOlderInstallKeepsItsProgressAndCleansItsGunFlags) {
    // This flag marks the store as already set up, so the pass must not apply the first-run values
    // over the progress below.
    prefs->SetFlag(AppConstants::IS_FIRST_TIME, true);
    prefs->SetInt("LEVEL_Sniper", 9);
    prefs->SetInt("TOTAL_STARS", 12345);
    prefs->SetInt("SCORES", 777);
    prefs->SetInt("LEVEL_STARS3", 6);
    // Only a gun flag of exactly 1 survives: this 2 becomes 0, while the 1 on the next line stays.
    prefs->SetInt("IS_LOCKED_GUN2", 2);
    prefs->SetInt("Assault_IS_LOCKED_GUN3", 1);
    prefs->SetInt("INTERSTITIAL_AD", 5);
    StartPass();
    EXPECT_EQ(Get("LEVEL_Sniper"), 9);
    EXPECT_EQ(Get("TOTAL_STARS"), 12345);
    EXPECT_EQ(Get("SCORES"), 777);
    EXPECT_EQ(Get("LEVEL_STARS3"), 6);
    EXPECT_EQ(Get("IS_LOCKED_GUN2"), 0) << "a flag holding 2 is not owned";
    EXPECT_EQ(Get("Assault_IS_LOCKED_GUN3"), 1);
    EXPECT_EQ(Get("INTERSTITIAL_AD"), 0);
    EXPECT_TRUE(prefs->HasKey("LEVEL_Assault")) << "read and written back, so created with 0";
    // A fresh install gets 1 here. With the first-run values skipped, the missing key ends up as
    // 0.
    EXPECT_EQ(Get("LEVEL_Assault"), 0);
    EXPECT_EQ(Get("IS_UPDATED_1_4"), 1);
}

TEST_F(InitPreferencesTest, AReturnToTheMenuInTheSameLaunchLeavesTheStoreAlone) {
    StartPass();
    prefs->SetInt("GamePlayHealth", 3);
    int writes = 0;
    // Attached after the first pass and the change to 3, so it counts only what the two repeated
    // passes write.
    prefs->store().SetChangeListener([&](std::string_view, int32_t) { ++writes; });
    StartPass();
    StartPass();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Get("GamePlayHealth"), 3) << "tokens spent in this launch stay spent";
}

// ---- launches of the program over one data directory ------------------------------------

constexpr const char* kPassScene =
    R"({"name": "P", "objects": [{"name": "Prefs", "components": [{"type": "InitPreferences"}]}]})";

// One launch of the program: an engine with the game's types and the store in `dataDir`.
struct Launch {
    // The engine owns the preference subsystem, so `prefs` is valid only as long as this launch
    // lives.
    platform::Engine engine;
    platform::PlayerPrefs* prefs = nullptr;

    // Leaves the store unopened and `prefs` null, which lets a caller act between preparing the
    // engine and opening the store. OpenStore must run before RunPass.
    Launch() { app::PrepareEngine(engine); }
    explicit Launch(const std::filesystem::path& dataDir) : Launch() { OpenStore(dataDir); }
    void OpenStore(const std::filesystem::path& dataDir) {
        platform::PrefsOpenOptions options;
        options.log = [](std::string_view) {};
        prefs = &engine.AddSubsystem<platform::PlayerPrefs>(
            engine, platform::PreferenceStore::Open(dataDir, options).store);
    }
    void RunPass() {
        EXPECT_TRUE(engine.LoadSceneFromJson(kPassScene));
        engine.Step(1.0 / 60);
    }
};

class InitPreferencesLaunchTest : public ::testing::Test {
protected:
    // A subdirectory of its own, so that counting its entries sees only what the store put there.
    std::filesystem::path DataDir() const { return dir.path() / "data"; }
    platform::testing::TempDir dir;
};

TEST_F(InitPreferencesLaunchTest, ANewLaunchRefillsOnlyThePlayTokens) {
    std::vector<std::pair<std::string, int32_t>> afterFirst;
    {
        // The block ends the first launch, and with it its store, before the second opens the same
        // directory.
        Launch first(DataDir());
        first.RunPass();
        first.prefs->SetInt("GamePlayHealth", 3);
        // Differs from the first-run value 1, so a default applied again would show.
        first.prefs->SetInt("LEVEL_Assault", 4);
        afterFirst = first.prefs->store().List();
    }
    // Both launches share one process, so the refill from 3 to 10 shows that "already done in this
    // launch" is tied to the engine and not to the process.
    Launch second(DataDir());
    std::vector<std::string> written;
    second.prefs->store().SetChangeListener(
        [&](std::string_view key, int32_t) { written.emplace_back(key); });
    second.RunPass();
    EXPECT_EQ(written, std::vector<std::string>{"GamePlayHealth"});
    EXPECT_EQ(second.prefs->GetInt("GamePlayHealth"), 10);
    EXPECT_EQ(second.prefs->GetInt("LEVEL_Assault"), 4);
    EXPECT_EQ(second.prefs->store().List().size(), afterFirst.size());
}

// A first launch killed right after its n-th write reached the file: the next launch still
// finds the first-run values (the pass's writes land together or not at all).
class FirstLaunchKilledTest : public InitPreferencesLaunchTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(FirstLaunchKilledTest, LeavesNoHalfWrittenDefaults) {
    const int killAfter = GetParam();
    // The fork comes before either process opens the store, so parent and child share no open
    // store.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Launch first(DataDir());
        int acknowledged = 0;
        first.prefs->store().SetChangeListener([&](std::string_view, int32_t) {
            // _exit skips destructors and exit handlers, so the store gets no orderly close and
            // the child does not run the fixture's teardown, which belongs to the parent.
            if (++acknowledged == killAfter)
                _exit(0);
        });
        first.RunPass();
        // Reached when the pass makes fewer writes than `killAfter`; the child must not go on into
        // the parent's half of the test.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    Launch next(DataDir());
    next.RunPass();
    // These values must come out whether the child left nothing or everything. Had IS_FIRST_TIME
    // landed alone, the next pass would treat the store as an older install and LEVEL_Assault
    // would be 0, not 1.
    const std::pair<const char*, int32_t> expected[] = {
        {"LEVEL_Sniper", 1},           {"LEVEL_Assault", 1},   {"IS_LOCKED_GUN1", 1},
        {"Assault_IS_LOCKED_GUN1", 1}, {"GamePlayHealth", 10}, {"IS_FIRST_TIME", 1},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(next.prefs->GetInt(key), value) << key << " after a kill at write " << killAfter;
}

INSTANTIATE_TEST_SUITE_P(AtWrite, FirstLaunchKilledTest, ::testing::Values(1, 2, 3, 12, 38));

// A launch SIGKILLed at a moment of its writes (opening or creating the store, the launch
// pass, then a stream of progress writes, each reported through a pipe once acknowledged):
// the next launch starts, sets nothing aside, and finds every acknowledged value.
class LaunchKilledTest : public InitPreferencesLaunchTest,
                         public ::testing::WithParamInterface<int> {};

// The child's side: never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dataDir, int reportFd) {
    auto report = [reportFd](const std::string& line) {
        std::string text = line + "\n";
        (void)!write(reportFd, text.data(), text.size());
    };
    // The engine is prepared before "ready" is reported, so the parent's delay covers only work on
    // the store.
    Launch launch;
    report("ready");
    launch.OpenStore(dataDir);
    report("opened");
    launch.RunPass();
    report("pass");
    for (int i = 1;; ++i) {
        // The keys cycle through levels 11 to 40, beyond the ten the pass fills: i = 1 writes
        // LEVEL_STARS12, i = 30 LEVEL_STARS11, and i = 31 LEVEL_STARS12 again with a larger value.
        const std::string key = "LEVEL_STARS" + std::to_string(11 + i % 30);
        launch.prefs->SetInt(key, i);
        // A value is reported only when no write is pending. One still queued may be lost in the
        // kill, so it is not claimed.
        if (launch.prefs->store().PendingWrites() == 0)
            report(key + " " + std::to_string(i));
    }
}

TEST_P(LaunchKilledTest, LosesNoAcknowledgedWrite) {
    const int delayUs = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        WriteUntilKilled(DataDir(), fds[1]);
    }
    // While the parent held its own copy of the write end, the draining loop after the kill would
    // never reach end of file.
    close(fds[1]);
    // The delay counts from the moment the child starts on the store.
    std::string reported;
    char buf[4096];
    // One read may return part of a line or several lines, so the search covers all text so far.
    // End of file or an error stops the wait if the child dies early.
    while (reported.find("ready\n") == std::string::npos) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        reported.append(buf, static_cast<size_t>(n));
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(pid, SIGKILL);
    // Waiting makes sure the child is gone before the store is opened again.
    waitpid(pid, nullptr, 0);
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        reported.append(buf, static_cast<size_t>(n));
    close(fds[0]);

    std::map<std::string, int32_t> acknowledged;
    bool passDone = false;
    std::istringstream lines(reported);
    for (std::string line; std::getline(lines, line);) {
        passDone = passDone || line == "pass";
        std::istringstream words(line);
        std::string key;
        int32_t value = 0;
        // One-word lines such as "opened" fail the second extraction and are skipped. A later line
        // for the same key replaces the earlier one, leaving the largest reported value.
        if (words >> key >> value)
            acknowledged[key] = value;
    }

    platform::PrefsOpenOptions options;
    std::string said;
    options.log = [&said](std::string_view line) { said += std::string(line) + "\n"; };
    // Opened directly rather than through Launch, which discards log lines; here any line logged
    // while opening fails the test.
    platform::PrefsOpenResult reopened = platform::PreferenceStore::Open(DataDir(), options);
    EXPECT_TRUE(reopened.persistent) << said;
    EXPECT_TRUE(reopened.movedAsideTo.empty()) << said;
    EXPECT_EQ(said, "");
    for (const auto& [key, value] : acknowledged) {
        // The write after the last reported one may have landed before the kill.
        EXPECT_GE(reopened.store->GetInt(key), value)
            << key << " (killed after " << delayUs << " us)";
    }
    // Releases the store before the next launch opens the same directory.
    reopened.store.reset();

    Launch next(DataDir());
    next.RunPass();
    EXPECT_EQ(next.prefs->GetInt("LEVEL_Sniper"), 1) << "pass done: " << passDone;
    EXPECT_EQ(next.prefs->GetInt("IS_LOCKED_GUN1"), 1);
    // Holds wherever the kill fell: an empty store gets 10 as its first-run value, a filled one
    // gets it as the refill.
    EXPECT_EQ(next.prefs->GetInt("GamePlayHealth"), 10);
    EXPECT_EQ(next.prefs->store().PendingWrites(), 0u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(DataDir()))
        ++files;
    // An upper bound, because `next` still has the store open and the side files may or may not
    // exist at this point.
    EXPECT_LE(files, 3) << "only the store and its -wal/-shm";
}

// Measured here: up to about 3 ms the child is opening or creating the store or running the
// launch pass; later delays land among the progress writes.
INSTANTIATE_TEST_SUITE_P(AfterMicroseconds, LaunchKilledTest,
                         ::testing::Values(0, 100, 300, 600, 1000, 1500, 2000, 3000, 4000, 6000,
                                           9000, 15000, 30000));

}  // namespace
