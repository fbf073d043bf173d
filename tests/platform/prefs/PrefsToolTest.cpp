/*
 * Runs the prefs command in-process, handing it argument words and two string streams, then checks
 * the exit status, the text on each stream and what is left on disk. The fixture aims the command
 * at a directory inside a per-test temporary one and does not create it, so a rejected command
 * line can be shown to leave nothing behind. Status 0 means the command ran, 2 that its words were
 * bad, and 1 that the store could not be used or written. Two parameterized suites derive from the
 * fixture and feed it tables of bad words and bad values.
 */
#include "platform/prefs/PrefsTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "ChildProcess.h"
#include "TempDir.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::TempDir;
using platform::testing::WriteBytes;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Compared byte for byte, after the problem line on err and alone on out for --help, so a change
// to the tool's usage text has to be repeated here.
constexpr const char* kUsage =
    "usage: vantage prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset\n"
    "  KEY: 1 to 256 bytes of printable UTF-8 (no control characters); VALUE: a 32-bit signed "
    "integer\n";

class PrefsToolTest : public ::testing::Test {
protected:
    // Runs `vantage prefs --data-dir <temp>/data <words>`.
    int Run(std::vector<std::string> words) {
        // The option has to come before the command: {"get", "A"} becomes --data-dir, the path,
        // get, A. After a command the same word is rejected as an unexpected argument.
        words.insert(words.begin(), {"--data-dir", dataDir().string()});
        return RunRaw(words);
    }
    int RunRaw(const std::vector<std::string>& args) {
        // Both streams are emptied first, so they hold the output of the latest run only; check or
        // copy them before running again.
        out.str("");
        err.str("");
        return RunPrefsTool(args, out, err);
    }
    fs::path dataDir() const { return dir.path() / "data"; }

    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PrefsToolTest, SetGetListReset) {
    // A key that was never set reads as 0 and is not an error.
    EXPECT_EQ(Run({"get", "TOTAL_STARS"}), 0);
    EXPECT_EQ(out.str(), "0\n");
    EXPECT_EQ(Run({"set", "TOTAL_STARS", "120"}), 0);
    EXPECT_EQ(Run({"set", "GamePlayHealth", "-2147483648"}), 0);
    EXPECT_EQ(Run({"set", "LEVEL_STARS7", "3"}), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Run({"get", "TOTAL_STARS"}), 0);
    EXPECT_EQ(out.str(), "120\n");
    EXPECT_EQ(Run({"list"}), 0);
    // The listing is ordered by key, not by time of writing: GamePlayHealth was set second but
    // comes first.
    EXPECT_EQ(out.str(), "GamePlayHealth -2147483648\nLEVEL_STARS7 3\nTOTAL_STARS 120\n");
    EXPECT_EQ(err.str(), "");

    EXPECT_EQ(Run({"reset"}), 0);
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(PrefsToolTest, KeysOfPrintableUtf8UpToTheLimitAreTaken) {
    // The first key mixes a two-byte character, a space and a four-byte character. The second is
    // exactly at the 256-byte limit; the argument table rejects 257.
    for (const std::string& key :
         {std::string("\xc3\xa9toile \xf0\x9f\x8e\xaf"), std::string(256, 'k')}) {
        EXPECT_EQ(Run({"set", key, "3"}), 0) << err.str();
        EXPECT_EQ(Run({"get", key}), 0);
        EXPECT_EQ(out.str(), "3\n");
    }
}

TEST_F(PrefsToolTest, WritesWhatTheGameReads) {
    EXPECT_EQ(Run({"set", "Sound", "1"}), 0);
    // Opens the same directory through the store class itself, which shows that an integer 1
    // written by the tool reads back as a true flag.
    PrefsOpenResult opened = PreferenceStore::Open(dataDir());
    EXPECT_TRUE(opened.store->GetFlag("Sound"));
}

// One rejected command line. The problem text leaves out the "prefs: " prefix and the usage, which
// the test adds.
struct BadArgs {
    std::vector<std::string> args;
    std::string problem;
};

class PrefsToolArgumentTest : public PrefsToolTest,
                              public ::testing::WithParamInterface<BadArgs> {};

// Bad words are named, the usage follows, and no store is opened or created.
TEST_P(PrefsToolArgumentTest, NamesTheProblemAndCreatesNothing) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& word : args) {
        // The table is built before any fixture has its temporary directory, so rows carry the
        // word DIR and the real path is put in here.
        if (word == "DIR") {
            word = dataDir().string();
        }
    }
    // RunRaw rather than Run, because some rows are about a missing or incomplete --data-dir.
    EXPECT_EQ(RunRaw(args), 2);
    EXPECT_EQ(err.str(), "prefs: " + GetParam().problem + "\n" + kUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(dataDir()));
}

// Byte positions count from 0 and name the start of the offending character: "c1\xc2\x85" is
// well-formed UTF-8 for the control character U+0085, whose first byte is at 2, while
// "cut\xe2\x82" ends inside a three-byte sequence begun at 3. Messages show such bytes as \x and
// two hex digits, and quote just the first 64 bytes of a key that is too long.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsToolArgumentTest,
    ::testing::Values(
        BadArgs{{}, "missing command"}, BadArgs{{"--data-dir", "DIR"}, "missing command"},
        BadArgs{{"--data-dir"}, "--data-dir needs a directory"},
        BadArgs{{"--data-dir=", "list"}, "--data-dir needs a directory"},
        BadArgs{{"--data-dirt", "list"}, "unknown option \"--data-dirt\""},
        BadArgs{{"--data-dir", "DIR", "frob"}, "unknown command \"frob\""},
        BadArgs{{"--data-dir", "DIR", "get"}, "get needs KEY"},
        BadArgs{{"--data-dir", "DIR", "set", "A"}, "set needs KEY VALUE"},
        BadArgs{{"--data-dir", "DIR", "get", ""}, "KEY must not be empty"},
        BadArgs{{"--data-dir", "DIR", "set", "a\nb", "1"},
                "KEY \"a\\x0ab\" has a control character at byte 1"},
        BadArgs{{"--data-dir", "DIR", "set", "tab\tkey", "1"},
                "KEY \"tab\\x09key\" has a control character at byte 3"},
        BadArgs{{"--data-dir", "DIR", "set", "del\x7f", "1"},
                "KEY \"del\\x7f\" has a control character at byte 3"},
        BadArgs{{"--data-dir", "DIR", "set", "c1\xc2\x85", "1"},
                "KEY \"c1\\xc2\\x85\" has a control character at byte 2"},
        BadArgs{{"--data-dir", "DIR", "set", "bad\xff", "1"},
                "KEY \"bad\\xff\" is not valid UTF-8 at byte 3"},
        BadArgs{{"--data-dir", "DIR", "set", "\xc0\xaf", "1"},
                "KEY \"\\xc0\\xaf\" is not valid UTF-8 at byte 0"},  // overlong '/'
        BadArgs{{"--data-dir", "DIR", "get", "\xed\xa0\x80"},
                "KEY \"\\xed\\xa0\\x80\" is not valid UTF-8 at byte 0"},  // a surrogate
        BadArgs{{"--data-dir", "DIR", "set", "cut\xe2\x82", "1"},
                "KEY \"cut\\xe2\\x82\" is not valid UTF-8 at byte 3"},
        BadArgs{{"--data-dir", "DIR", "set", std::string(257, 'k'), "1"},
                "KEY \"" + std::string(64, 'k') + "\"... is 257 bytes long; the limit is 256"},
        BadArgs{{"--data-dir", "DIR", "list", "extra"}, "unexpected argument \"extra\""},
        BadArgs{{"--data-dir", "DIR", "reset", "--data-dir"}, "unexpected argument \"--data-dir\""},
        BadArgs{{"--data-dir", "DIR", "set", "A", "1", "2"}, "unexpected argument \"2\""}));

class PrefsToolValueTest : public PrefsToolTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsToolValueTest, RejectsValuesThatAreNotInt32) {
    EXPECT_EQ(Run({"set", "TOTAL_STARS", GetParam()}), 2);
    EXPECT_THAT(err.str(),
                StartsWith("prefs: VALUE \"" + std::string(GetParam()) +
                           "\" is not a 32-bit signed integer (-2147483648..2147483647)\n"));
    // The value is rejected before the store is touched, so even the directory is not created.
    EXPECT_FALSE(fs::exists(dataDir()));
}

// The whole word must be a number in range: 2147483648 and -2147483649 are each one step outside,
// and "12abc" and " 5" fail although they contain digits.
INSTANTIATE_TEST_SUITE_P(Table, PrefsToolValueTest,
                         ::testing::Values("", "abc", "12abc", "2147483648", "-2147483649", "1.5",
                                           " 5", "0x10", "+-1", "99999999999999999999"));

TEST_F(PrefsToolTest, DamagedStoreIsReportedThenTheCommandRuns) {
    fs::create_directories(dataDir());
    // These 100 bytes lack the header of an SQLite database. The directory is made first because
    // opening a file stream does not create it.
    WriteBytes(dataDir() / "prefs.sqlite3", std::string(100, '#'));
    EXPECT_EQ(Run({"set", "A", "1"}), 0);
    EXPECT_THAT(err.str(), HasSubstr("is damaged"));
    EXPECT_THAT(err.str(), HasSubstr("started a fresh store"));
    // A second run finds the value, so the fresh store was really saved and not just held in
    // memory.
    EXPECT_EQ(Run({"get", "A"}), 0);
    EXPECT_EQ(out.str(), "1\n");
}

TEST_F(PrefsToolTest, UnusableDataDirFailsWithoutPretending) {
    // A regular file stands where the data directory should be, so no directory can be made there.
    WriteBytes(dir.path() / "file", "x");
    EXPECT_EQ(RunRaw({"--data-dir", (dir.path() / "file").string(), "set", "A", "1"}), 1);
    EXPECT_THAT(err.str(), HasSubstr("progress made now will not be kept"));
}

// On a full disk the tool still shows what is saved, and says that a write did not land.
TEST_F(PrefsToolTest, AStoreThatCannotBeWrittenIsStillListed) {
    EXPECT_EQ(Run({"set", "TOTAL_STARS", "8000"}), 0);
    std::string report = platform::testing::RunInChild([&] {
        platform::testing::FillTheDisk();
        int list = Run({"list"});
        // Copied before the next Run empties the stream.
        std::string listed = out.str();
        int set = Run({"set", "TOTAL_STARS", "1"});
        return std::to_string(list) + " " + listed + std::to_string(set) + " " + err.str();
    });
    // The report joins list's status 0, its output with the newline, set's status 1 and the err
    // text of the set alone.
    EXPECT_THAT(report, StartsWith("0 TOTAL_STARS 8000\n1 prefs: "));
    EXPECT_THAT(report, HasSubstr("cannot be saved"));
    EXPECT_THAT(report, HasSubstr("TOTAL_STARS=1 failed"));
    // Back in the parent, the failed write has left the earlier value intact.
    EXPECT_EQ(Run({"get", "TOTAL_STARS"}), 0);
    EXPECT_EQ(out.str(), "8000\n");
}

TEST_F(PrefsToolTest, WithoutDataDirUsesXdgDataHome) {
    const char* saved = getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate what getenv returned; the null check keeps unset
    // apart from empty.
    std::string restore = saved ? saved : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    int status = RunRaw({"set", "A", "4"});
    // Put back before the checks, so later tests in this process see the original environment.
    saved ? setenv("XDG_DATA_HOME", restore.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_TRUE(fs::exists(dir.path() / "vantage" / "prefs.sqlite3"));
}

TEST_F(PrefsToolTest, HelpGoesToOut) {
    EXPECT_EQ(RunRaw({"--help"}), 0);
    EXPECT_EQ(out.str(), kUsage);
}

}  // namespace
}  // namespace platform
