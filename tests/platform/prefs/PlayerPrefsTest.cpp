/*
 * Checks that a preference write that fails reaches the engine log as a single Error line and that
 * the new value can still be read.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempDir.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

using platform::testing::TempDir;
using ::testing::HasSubstr;

// The store wired as the program wires it: its messages go to the engine log.
TEST(PlayerPrefsTest, AFailedWriteIsLoggedOnceAsAnError) {
    TempDir dir;
    Engine engine;
    std::vector<std::pair<LogLevel, std::string>> lines;
    engine.log().AddSink(
        [&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    PrefsOpenOptions options;
    options.log = [&engine](std::string_view line) { engine.log().Warning(line); };
    options.busyTimeoutMs = 20;
    PlayerPrefs prefs(engine, PreferenceStore::Open(dir.path(), options).store);

    sqlite3* other = nullptr;
    sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &other);
    // Takes SQLite's write lock at once, without writing a row, so SetInt runs out of its 20 ms.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    prefs.SetInt("TOTAL_STARS", 8000);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The store's own log function would have written a Warning. One line at level Error therefore
    // shows that the failure was reported by one route and not by both.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_THAT(lines[0].second, HasSubstr("TOTAL_STARS=8000 failed"));
    EXPECT_EQ(prefs.GetInt("TOTAL_STARS"), 8000);
}

}  // namespace
}  // namespace platform
