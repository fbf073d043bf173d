/*
 * Checks what a won mission writes to the preferences, and that a process killed midway leaves
 * either none or all of it. The first half runs Save on the fixture's preferences over a table of
 * stored values before and after. The second half works on a store on disk: one launch writes the
 * starting values, a forked child performs the win and kills itself at a chosen point, and a third
 * launch reads what survived.
 */
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "../platform/prefs/TempDir.h"
#include "GameFixture.h"
#include "app/CompositionRoot.h"
#include "game/AppConstants.h"
#include "game/WonMission.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using Values = std::map<std::string, int32_t>;

// What a win writes, from the values stored before it.
struct WinCase {
    const char* name;
    Values before;
    WonMission win;
    // Keys left out of this list are not checked.
    Values after;  // the keys the win must leave at these values
};

class WonMissionTest : public GameFixture {
protected:
    void Store(const Values& values) {
        for (const auto& [k, v] : values)
            prefs->SetInt(k, v);
    }
};

// Counter key, level, stars, seconds left and cash. Its score is 5 * 90 = 450, the figure that
// recurs below.
const WonMission kSniperLevel1{"LEVEL_Sniper", 1, 5, 90, 8000};

TEST_F(WonMissionTest, AWinWritesTheRecordsUnlockScoreAndCash) {
    // The score adds up best stars times best seconds per level, even if the two bests come from
    // different runs: in the second case 5 old stars and 120 new seconds give 600, though the win
    // itself earned 3. The star and time keys carry no mode, so both modes share them; in the case
    // with two counters, level 3's 6 * 100 must stay out of the Sniper sum. In the last case
    // 2147483000 + 8000 would overflow 32 bits, so the cash stops at 2147483647.
    const WinCase cases[] = {
        {"first win",
         {{"LEVEL_Sniper", 1}, {"GamePlayHealth", 9}},
         kSniperLevel1,
         {{"GamePlayHealth", 10},
          {"LEVEL_Sniper", 2},
          {"LEVEL_STARS1", 5},
          {"LEVEL_REMAINING_TIME1", 90},
          {"SCORES", 450},
          {"TOTAL_STARS", 8000}}},
        {"better time, fewer stars: only the time is a record",
         {{"LEVEL_Sniper", 2},
          {"LEVEL_STARS1", 5},
          {"LEVEL_REMAINING_TIME1", 90},
          {"TOTAL_STARS", 100}},
         {"LEVEL_Sniper", 1, 3, 120, 8000},
         {{"LEVEL_Sniper", 2},
          {"LEVEL_STARS1", 5},
          {"LEVEL_REMAINING_TIME1", 120},
          {"SCORES", 600},
          {"TOTAL_STARS", 8100}}},
        {"worse time, more stars: only the stars are a record",
         {{"LEVEL_Sniper", 2},
          {"LEVEL_STARS1", 5},
          {"LEVEL_REMAINING_TIME1", 90},
          {"LEVEL_STARS2", 2},
          {"LEVEL_REMAINING_TIME2", 10}},
         {"LEVEL_Sniper", 1, 7, 60, 8000},
         {{"LEVEL_Sniper", 2},
          {"LEVEL_STARS1", 7},
          {"LEVEL_REMAINING_TIME1", 90},
          {"SCORES", 7 * 90 + 2 * 10}}},
        {"replaying an older level unlocks nothing",
         {{"LEVEL_Sniper", 5}},
         {"LEVEL_Sniper", 2, 4, 30, 8000},
         {{"LEVEL_Sniper", 5}, {"LEVEL_STARS2", 4}, {"SCORES", 120}}},
        {"last level of a chapter opens the next chapter",
         {{"LEVEL_Assault", 12}, {"LEVEL_STARS1", 5}, {"LEVEL_REMAINING_TIME1", 90}},
         {"LEVEL_Assault", 12, 4, 50, 500 * 10},
         {{"LEVEL_Assault", 13},
          {"LEVEL_STARS12", 4},
          {"LEVEL_REMAINING_TIME12", 50},
          {"SCORES", 450 + 200},
          {"TOTAL_STARS", 5000}}},
        {"last level of the mode",
         {{"LEVEL_Assault", 36}},
         {"LEVEL_Assault", 36, 2, 10, 500 * 6},
         {{"LEVEL_Assault", 37},
          {"LEVEL_STARS36", 2},
          {"LEVEL_REMAINING_TIME36", 10},
          {"SCORES", 20},
          {"TOTAL_STARS", 3000}}},
        {"the other mode's counter bounds this mode's sum",
         {{"LEVEL_Sniper", 1},
          {"LEVEL_Assault", 3},
          {"LEVEL_STARS3", 6},
          {"LEVEL_REMAINING_TIME3", 100}},
         kSniperLevel1,
         {{"LEVEL_Sniper", 2}, {"LEVEL_Assault", 3}, {"SCORES", 450}}},
        {"cash at the top of its range stays there",
         {{"LEVEL_Sniper", 1}, {"TOTAL_STARS", 2147483000}},
         kSniperLevel1,
         {{"TOTAL_STARS", 2147483647}}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, and a record left from the case before would change the sums.
        prefs->store().DeleteAll();
        Store(c.before);
        const WonMission::Saved saved = c.win.Save(*prefs, 0);
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(prefs->GetInt(key), value) << key;
        // The returned total matches the stored one because the running sum passed in was 0.
        EXPECT_EQ(saved.totalScore, prefs->GetInt("SCORES"));
    }
}

// The running sum of the screen is added to: a second showing in one scene counts again.
TEST_F(WonMissionTest, TheScreensRunningSumIsAddedTo) {
    prefs->SetInt("LEVEL_Sniper", 1);
    EXPECT_EQ(kSniperLevel1.Save(*prefs, 0).totalScore, 450);
    // The records are unchanged by the second win, so the level's 450 simply comes on top of the
    // 450 passed in.
    EXPECT_EQ(kSniperLevel1.Save(*prefs, 450).totalScore, 900);
}

// ---- a kill during the writes --------------------------------------------------------------

const Values::value_type kBefore[] = {
    {"GamePlayHealth", 9}, {"LEVEL_Sniper", 1}, {"TOTAL_STARS", 100}};
// The starting values after kSniperLevel1: one token back, level 2 open, 5 * 90 points and 100 +
// 8000 cash. These six keys are the six writes counted below.
const Values kWritten = {{"GamePlayHealth", 10},        {"LEVEL_Sniper", 2}, {"LEVEL_STARS1", 5},
                         {"LEVEL_REMAINING_TIME1", 90}, {"SCORES", 450},     {"TOTAL_STARS", 8100}};

// One launch over a store on disk.
struct Launch {
    platform::Engine engine;
    // Owned by the engine, so it is valid only as long as this launch.
    platform::PlayerPrefs* prefs = nullptr;
    explicit Launch(const std::filesystem::path& dataDir) {
        app::PrepareEngine(engine);
        platform::PrefsOpenOptions options;
        options.log = [](std::string_view) {};
        prefs = &engine.AddSubsystem<platform::PlayerPrefs>(
            engine, platform::PreferenceStore::Open(dataDir, options).store);
    }
};

// The process is killed inside the win's transaction after the named step, or right after
// the n-th of its writes reached the file: the store holds everything before the win, or
// everything after it.
TEST(WonMissionKilledTest, LeavesTheStoreAsBeforeOrAsAfterTheWin) {
    struct Case {
        const char* step;  // killed after this step, inside the transaction
        // At 0 it never matches, as the count of writes starts from 1.
        int afterWrite;    // or after this many acknowledged writes
        bool written;
    };
    // A kill at a named step must leave nothing of the win. A kill at the first acknowledged write
    // must already find all six values, so the listener is told only after the whole transaction
    // is in the file.
    const Case cases[] = {
        {"token", 0, false}, {"unlock", 0, false}, {"score", 0, false}, {"cash", 0, false},
        {"", 1, true},       {"", 3, true},        {"", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.afterWrite));
        platform::testing::TempDir dir;
        {
            // The block closes this launch before the fork, so the child opens the store itself
            // instead of inheriting an open one.
            Launch first(dir.path());
            for (const auto& [k, v] : kBefore)
                first.prefs->SetInt(k, v);
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Launch game(dir.path());
            int acknowledged = 0;
            // Set after the store is open and just before the win, so only the win's own writes
            // are counted.
            game.prefs->store().SetChangeListener([&](std::string_view, int32_t) {
                if (++acknowledged == c.afterWrite)
                    raise(SIGKILL);
            });
            kSniperLevel1.Save(*game.prefs, 0, [&](std::string_view step) {
                if (step == c.step)
                    raise(SIGKILL);
            });
            // Reached only if no kill point matched. _exit keeps the child from running on into
            // the rest of the test program, and the parent then sees a normal exit and fails.
            _exit(0);
        }
        int status = 0;
        // Waits until the child is gone before the store is opened again, and gives the status
        // that tells a kill from a normal exit.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to be killed";
        Launch next(dir.path());
        Values expected(std::begin(kBefore), std::end(kBefore));
        if (c.written)
            expected = kWritten;
        // Goes through the keys of the finished win, so that a value which did not exist before is
        // checked too: after a kill at "score", SCORES must read 0 and TOTAL_STARS still 100.
        for (const auto& [key, value] : kWritten) {
            const int32_t want = expected.contains(key) ? expected.at(key) : 0;
            EXPECT_EQ(next.prefs->GetInt(key), want) << key;
        }
    }
}

}  // namespace
