/*
 * Runs the store on real SQLite files in a temporary directory and checks what survives reopening,
 * batches, damaged files and failed writes. Tests close a store by destroying it and open it again
 * to see what reached the file. A second, raw SQLite connection plays another process: it counts
 * committed rows, plants odd ones or holds the write lock. Damage and write failures are tables
 * whose rows carry a function that brings the condition about, while one test body checks the
 * outcome. Failed writes stay queued in the store, and several tests follow that queue until a
 * later write saves it.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <functional>
#include <regex>

#include "TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::ReadBytes;
using platform::testing::TempDir;
using platform::testing::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The log callback captures the fixture, so a store must not outlive it. Tests that expect a
    // write to fail on a lock pass 20 ms, so as not to wait out the default 2 seconds.
    PrefsOpenResult Open(int busyTimeoutMs = 2000) {
        PrefsOpenOptions options;
        options.log = [this](std::string_view line) { logLines.emplace_back(line); };
        options.busyTimeoutMs = busyTimeoutMs;
        return PreferenceStore::Open(dir.path(), options);
    }
    fs::path File() const { return dir.path() / "prefs.sqlite3"; }

    TempDir dir;
    std::vector<std::string> logLines;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
    // Listed in byte order of the keys, because List() is compared with this vector as it stands:
    // the empty key first, capitals before "a", and the non-ASCII key last. The values include
    // both ends of the int32 range, and one key holds SQL text that must be stored as plain text.
    const std::vector<std::pair<std::string, int32_t>> written = {
        {"", 3},
        {"GamePlayHealth", 10},
        {"LEVEL_STARS7", -2147483647 - 1},
        {"TOTAL_STARS", 2147483647},
        {"a'); DROP TABLE prefs;--", 4},
        {"\xc3\xa9toile", 5},
    };
    {
        // This scope closes the store, so the second Open has to read the values from the file.
        PrefsOpenResult opened = Open();
        EXPECT_EQ(opened.found, PrefsFileState::Missing);
        EXPECT_TRUE(opened.persistent);
        EXPECT_TRUE(opened.message.empty());
        for (const auto& [key, value] : written) {
            opened.store->SetInt(key, value);
        }
        // A second write to a key must replace its value, so the list keeps one entry for it, now
        // 9.
        opened.store->SetInt("GamePlayHealth", 9);
    }
    PrefsOpenResult reopened = Open();
    EXPECT_EQ(reopened.found, PrefsFileState::Ok);
    EXPECT_TRUE(reopened.message.empty());
    auto expected = written;
    expected[1].second = 9;
    EXPECT_EQ(reopened.store->List(), expected);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PreferenceStoreTest, AbsentKeyReadsDefaultAndDeletedKeyIsAbsent) {
    auto store = Open().store;
    EXPECT_EQ(store->GetInt("NeverWritten"), 0);
    EXPECT_EQ(store->GetInt("NeverWritten", 42), 42);
    EXPECT_FALSE(store->HasKey("NeverWritten"));
    // A stored zero is a value and not an absence: HasKey is true and the default of 42 is not
    // used.
    store->SetInt("A", 0);
    EXPECT_TRUE(store->HasKey("A"));
    EXPECT_EQ(store->GetInt("A", 42), 0);
    store->DeleteKey("A");
    EXPECT_FALSE(store->HasKey("A"));
    store->SetInt("B", 1);
    store->SetInt("C", 2);
    store->DeleteAll();
    EXPECT_TRUE(store->List().empty());
}

TEST_F(PreferenceStoreTest, FlagIsTrueOnlyForExactlyOne) {
    auto store = Open().store;
    store->SetFlag("Sound", true);
    EXPECT_EQ(store->GetInt("Sound"), 1);
    EXPECT_TRUE(store->GetFlag("Sound"));
    store->SetFlag("Sound", false);
    EXPECT_EQ(store->GetInt("Sound"), 0);
    // 2 and -1 would pass a plain test for nonzero, but must read as false.
    for (int32_t stored : {2, -1, 0}) {
        store->SetInt("Sound", stored);
        EXPECT_FALSE(store->GetFlag("Sound")) << stored;
    }
    EXPECT_FALSE(store->GetFlag("Missing"));
}

TEST_F(PreferenceStoreTest, ChangeListenerSeesEachWriteAndDeletesAsZero) {
    auto store = Open().store;
    std::vector<std::pair<std::string, int32_t>> changes;
    // Writing the same value twice is announced twice. DeleteAll announces a zero for each key
    // still stored, here B and then C; A is missing from that part because it was deleted earlier.
    store->SetChangeListener(
        [&](std::string_view key, int32_t value) { changes.emplace_back(key, value); });
    store->SetInt("A", 7);
    store->SetInt("A", 7);
    store->SetFlag("B", true);
    store->DeleteKey("A");
    store->SetInt("C", 3);
    store->DeleteAll();
    EXPECT_THAT(changes, ElementsAre(Pair("A", 7), Pair("A", 7), Pair("B", 1), Pair("A", 0),
                                     Pair("C", 3), Pair("B", 0), Pair("C", 0)));
}

// Declared early because the batch tests use it before its definition among the failed writes.
std::function<void()> HoldWriteLock(const fs::path& file);

// ---- batches ---------------------------------------------------------------------------

int RowsSeenByAnotherConnection(const fs::path& file) {
    // A connection of its own sees only committed rows, which is what makes the count useful in
    // the middle of a batch. The result is -1 if the query returns no row.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs", -1, &stmt, nullptr);
    int rows = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(other);
    return rows;
}

TEST_F(PreferenceStoreTest, ABatchReachesTheFileWholeWhenItEnds) {
    auto store = Open().store;
    store->SetInt("Old", 1);
    std::vector<std::pair<std::string, int32_t>> changes;
    store->SetChangeListener(
        [&](std::string_view key, int32_t value) { changes.emplace_back(key, value); });
    // Starts at a value that the check below rejects, in case the batch never runs its function.
    int rowsDuring = -1;
    // Inside the batch the store answers from the new state, while the file keeps the old one
    // until the outer batch ends.
    store->Batch([&] {
        store->SetInt("B", 2);
        store->Batch([&] { store->SetFlag("A", true); });
        store->DeleteKey("Old");
        store->SetInt("B", 3);
        EXPECT_EQ(store->GetInt("B"), 3);
        EXPECT_FALSE(store->HasKey("Old"));
        EXPECT_THAT(store->List(), ElementsAre(Pair("A", 1), Pair("B", 3)));
        // Only "Old" is visible from outside. Had the inner batch committed by itself, the count
        // would be 3: Old, B and A.
        rowsDuring = RowsSeenByAnotherConnection(File());
        EXPECT_TRUE(changes.empty()) << "nothing is announced before the commit";
    });
    EXPECT_EQ(rowsDuring, 1) << "the inner batch joined the outer one";
    // Announced in the order of the calls. Both writes to B appear, though only the last value is
    // kept.
    EXPECT_THAT(changes, ElementsAre(Pair("B", 2), Pair("A", 1), Pair("Old", 0), Pair("B", 3)));
    EXPECT_EQ(RowsSeenByAnotherConnection(File()), 2);
    store.reset();
    EXPECT_THAT(Open().store->List(), ElementsAre(Pair("A", 1), Pair("B", 3)));
}

TEST_F(PreferenceStoreTest, AFailedBatchIsReportedOnceAndRetriedWhole) {
    PrefsOpenResult opened = Open(/*busyTimeoutMs=*/20);
    PreferenceStore& store = *opened.store;
    std::vector<PrefsWriteError> errors;
    store.SetWriteErrorListener([&](const PrefsWriteError& e) { errors.push_back(e); });
    std::function<void()> unblock = HoldWriteLock(File());
    // The lock is held until after the batch has ended, so its commit fails as a whole.
    store.Batch([&] {
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.DeleteAll();
        store.SetInt("C", 3);
    });
    unblock();
    ASSERT_EQ(errors.size(), 1u);
    // A batch has no single key, so the error's key is empty. DeleteAll counts as one write, like
    // each SetInt, which makes four.
    EXPECT_EQ(errors[0].key, "");
    EXPECT_THAT(errors[0].message, HasSubstr("batch of 4 writes failed"));
    // For reads the failed batch still counts: DeleteAll hides A and B, and C comes after it. The
    // file has none of this yet.
    EXPECT_THAT(store.List(), ElementsAre(Pair("C", 3)));
    EXPECT_EQ(RowsSeenByAnotherConnection(File()), 0);
    // This write also saves what was waiting, so nothing is pending afterwards and the reopened
    // file holds both C and D.
    store.SetInt("D", 4);
    EXPECT_EQ(store.PendingWrites(), 0u);
    opened.store.reset();
    EXPECT_THAT(Open().store->List(), ElementsAre(Pair("C", 3), Pair("D", 4)));
}

// Rows another tool wrote that do not fit: kept in the file, reported, read as the default.
TEST_F(PreferenceStoreTest, ValuesThatAreNotInt32ReadAsDefault) {
    // The temporary store is closed at the end of this statement, before the raw connection opens
    // the file.
    Open().store->SetInt("Good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // Three ways not to fit: text, the integer 2^40, and a fraction.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Text', 'abc'), ('Big', 1099511627776), "
                           "('Real', 1.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PrefsOpenResult opened = Open();
    EXPECT_EQ(opened.found, PrefsFileState::Ok);
    // A single line reports all three rows. They do not stop the file from being Ok, and List()
    // leaves them out.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], HasSubstr("3 value(s) are not 32-bit integers"));
    EXPECT_EQ(opened.store->GetInt("Text", -5), -5);
    EXPECT_EQ(opened.store->GetInt("Big", -5), -5);
    EXPECT_THAT(opened.store->List(), ElementsAre(Pair("Good", 1)));
}

// ---- damaged stores -------------------------------------------------------------------

// Writes a real store with enough rows to span several pages, left as a crash leaves it:
// the main file plus a -wal holding the latest transactions.
void MakeStoreWithWal(const fs::path& dataDir) {
    // Built in a scratch directory, because the files must be copied while a store is still open.
    TempDir scratch;
    PrefsOpenOptions quiet;
    quiet.log = [](std::string_view) {};
    {
        // The 300 long keys hold over 30,000 bytes, which makes the table span several pages.
        // Closing this store moves them into the main file.
        auto store = PreferenceStore::Open(scratch.path(), quiet).store;
        for (int i = 0; i < 300; ++i) {
            store->SetInt("LEVEL_STARS" + std::to_string(i) + std::string(100, 'x'), i);
        }
    }
    // This store stays open until the copies are made. When the last connection closes cleanly,
    // SQLite merges the -wal into the main file and deletes it, so a later copy would find no log.
    auto store = PreferenceStore::Open(scratch.path(), quiet).store;
    for (int i = 0; i < 20; ++i) {
        store->SetInt("TOTAL_STARS" + std::to_string(i), i);
    }
    for (const char* suffix : {"", "-wal"}) {
        fs::copy_file(scratch.path() / (std::string("prefs.sqlite3") + suffix),
                      dataDir / (std::string("prefs.sqlite3") + suffix));
    }
}

void Overwrite(const fs::path& file, size_t offset, const std::string& junk) {
    // Replaces as many bytes as `junk` has, so the file keeps its size as long as the range lies
    // within it. An offset past the end makes replace throw.
    std::string bytes = ReadBytes(file);
    bytes.replace(offset, junk.size(), junk);
    WriteBytes(file, bytes);
}

struct DamageCase {
    const char* name;
    // Runs before the store is opened and puts the files into a data directory that is still
    // empty.
    std::function<void(const fs::path& dataDir)> make;
    PrefsFileState expected;
};

class DamagedStoreTest : public PreferenceStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsKeptAsideByteForByteAndAFreshStoreStarts) {
    GetParam().make(dir.path());
    // Read before Open, since opening is what moves the files away. The -wal is recorded only if
    // the case left one.
    std::map<std::string, std::string> before;
    for (const char* suffix : {"", "-wal"}) {
        fs::path f = dir.path() / (std::string("prefs.sqlite3") + suffix);
        if (fs::exists(f)) {
            before[suffix] = ReadBytes(f);
        }
    }

    PrefsOpenResult opened = Open();

    EXPECT_EQ(opened.found, GetParam().expected);
    EXPECT_TRUE(opened.persistent);
    ASSERT_FALSE(opened.movedAsideTo.empty());
    EXPECT_TRUE(std::regex_match(opened.movedAsideTo.filename().string(),
                                 std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)")))
        << opened.movedAsideTo;
    for (const auto& [suffix, bytes] : before) {
        // The log has to keep its suffix after the new name, because SQLite finds a log by adding
        // "-wal" to the name of the database.
        fs::path aside = opened.movedAsideTo.string() + suffix;
        ASSERT_TRUE(fs::exists(aside)) << aside;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
        EXPECT_TRUE(ReadBytes(aside) == bytes) << aside << " differs from the damaged original";
    }
    EXPECT_THAT(opened.message, HasSubstr("prefs: " + File().string() + " "));
    EXPECT_THAT(opened.message, HasSubstr("kept it as " + opened.movedAsideTo.string() +
                                          " and started a fresh store"));
    // The same text is returned in the result and logged, exactly once.
    EXPECT_EQ(logLines, std::vector<std::string>{opened.message});

    EXPECT_TRUE(opened.store->List().empty());
    // The fresh store has to work as a normal one: the value survives closing, and the next Open
    // finds the file Ok.
    opened.store->SetInt("GamePlayHealth", 10);
    opened.store.reset();
    PrefsOpenResult reopened = Open();
    EXPECT_EQ(reopened.found, PrefsFileState::Ok);
    EXPECT_EQ(reopened.store->GetInt("GamePlayHealth"), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreTest,
    ::testing::Values(DamageCase{"Junk",
                                 [](const fs::path& d) {
                                     // SQLite knows a database by its first bytes, and these do
                                     // not match.
                                     WriteBytes(d / "prefs.sqlite3", std::string(3000, '#'));
                                 },
                                 PrefsFileState::NotADatabase},
                      DamageCase{"HeaderOverwritten",
                                 [](const fs::path& d) {
                                     // Without its -wal: with one, SQLite reads page 1 from the log
                                     // and the store is still whole.
                                     MakeStoreWithWal(d);
                                     fs::remove(d / "prefs.sqlite3-wal");
                                     // The first 16 bytes of a SQLite file are its identifying
                                     // string, so the file is no longer recognised, however sound
                                     // its later pages are.
                                     Overwrite(d / "prefs.sqlite3", 0, "not a database at all");
                                 },
                                 PrefsFileState::NotADatabase},
                      DamageCase{"PageOverwritten",
                                 [](const fs::path& d) {
                                     MakeStoreWithWal(d);
                                     fs::remove(d / "prefs.sqlite3-wal");
                                     // With pages of 4096 bytes this is ten bytes into the third
                                     // page. The header on page 1 stays valid, so the file still
                                     // passes for a database and the state is Corrupt instead of
                                     // NotADatabase.
                                     Overwrite(d / "prefs.sqlite3", 4096 * 2 + 10,
                                               std::string(3000, '\x5a'));
                                 },
                                 PrefsFileState::Corrupt},
                      DamageCase{"TruncatedWithWal",
                                 [](const fs::path& d) {
                                     MakeStoreWithWal(d);
                                     // The main file is cut to three pages of 4096 bytes, while
                                     // its log stays beside it. This case therefore also checks
                                     // that both files are set aside together.
                                     fs::resize_file(d / "prefs.sqlite3", 4096 * 3);
                                 },
                                 PrefsFileState::Corrupt},
                      DamageCase{"KeyOrderBroken",
                                 [](const fs::path& d) {
                                     // Two keys of one length swapped inside the table's page:
                                     // every page is sound, but lookups miss and a write adds a
                                     // second row under an existing key.
                                     {
                                         PrefsOpenOptions quiet;
                                         quiet.log = [](std::string_view) {};
                                         auto store = PreferenceStore::Open(d, quiet).store;
                                         store->SetInt("AAAA", 1);
                                         store->SetInt("MMMM", 2);
                                         store->SetInt("ZZZZ", 3);
                                     }
                                     // The store is closed by now, so its rows are in the main
                                     // file. In a -wal they would not be found here.
                                     std::string bytes = ReadBytes(d / "prefs.sqlite3");
                                     size_t a = bytes.find("AAAA");
                                     size_t z = bytes.find("ZZZZ");
                                     // Stops the case if a key is not found, since replace would
                                     // throw on npos.
                                     ASSERT_NE(a, std::string::npos);
                                     ASSERT_NE(z, std::string::npos);
                                     bytes.replace(a, 4, "ZZZZ");
                                     bytes.replace(z, 4, "AAAA");
                                     WriteBytes(d / "prefs.sqlite3", bytes);
                                 },
                                 PrefsFileState::Corrupt},
                      DamageCase{"NewerSchemaVersion",
                                 [](const fs::path& d) {
                                     // A sound database with a prefs table, but with user_version
                                     // 2. It is set aside like a damaged one, though its state is
                                     // WrongSchema and not Corrupt.
                                     sqlite3* db = nullptr;
                                     sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
                                     sqlite3_exec(
                                         db,
                                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                                         "PRAGMA user_version=2",
                                         nullptr, nullptr, nullptr);
                                     sqlite3_close(db);
                                 },
                                 PrefsFileState::WrongSchema},
                      DamageCase{"ForeignTable",
                                 [](const fs::path& d) {
                                     // Also a sound database, but with a different table and no
                                     // prefs. The store must not add its own table to it.
                                     sqlite3* db = nullptr;
                                     sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
                                     sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points REAL)",
                                                  nullptr, nullptr, nullptr);
                                     sqlite3_close(db);
                                 },
                                 PrefsFileState::WrongSchema}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ZeroByteFileIsUsedAsAnEmptyStore) {
    // SQLite accepts a file of zero bytes as an empty database, so nothing is set aside and there
    // is no message.
    WriteBytes(File(), "");
    PrefsOpenResult opened = Open();
    EXPECT_EQ(opened.found, PrefsFileState::Empty);
    EXPECT_TRUE(opened.persistent);
    EXPECT_TRUE(opened.movedAsideTo.empty());
    EXPECT_TRUE(opened.message.empty());
    opened.store->SetInt("A", 1);
    opened.store.reset();
    EXPECT_EQ(Open().store->GetInt("A"), 1);
    // One entry is left once the last store is closed: no copy set aside, and no -wal or -shm
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(PreferenceStoreTest, UncreatableDirectoryFallsBackToMemoryAndSaysSo) {
    // A directory cannot be created below a plain file, and this holds for root as well.
    WriteBytes(dir.path() / "plain-file", "x");
    PrefsOpenOptions options;
    options.log = [this](std::string_view line) { logLines.emplace_back(line); };
    PrefsOpenResult opened = PreferenceStore::Open(dir.path() / "plain-file" / "vantage", options);
    EXPECT_EQ(opened.found, PrefsFileState::Unusable);
    EXPECT_FALSE(opened.persistent);
    EXPECT_THAT(opened.message, HasSubstr("plain-file/vantage"));
    EXPECT_THAT(opened.message, HasSubstr("in-memory store: progress made now will not be kept"));
    EXPECT_EQ(logLines, std::vector<std::string>{opened.message});
    // The store still works in memory. Its writes do not count as pending, because no later write
    // could save them to a file.
    opened.store->SetInt("A", 5);
    EXPECT_EQ(opened.store->GetInt("A"), 5);
    EXPECT_EQ(opened.store->PendingWrites(), 0u);
}

// ---- failed writes --------------------------------------------------------------------

// Ways a write can fail that work when the tests run as root (where chmod blocks nothing).
struct WriteBlock {
    const char* name;
    // The primary SQLite code. The test masks the reported code before comparing.
    int expectedCode;
    // Makes writes fail until the returned function is called.
    std::function<std::function<void()>(const fs::path& file)> block;
};

// Another connection holds the write lock: the store's write times out with SQLITE_BUSY.
std::function<void()> HoldWriteLock(const fs::path& file) {
    // BEGIN IMMEDIATE takes the write lock without changing anything. The returned function must
    // be called exactly once: the lock stays until then, and a second call would use a closed
    // connection.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    return [other] {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    };
}

// The process may not grow any file (RLIMIT_FSIZE applies to root too): the -wal append fails
// with EFBIG, which SQLite reports as SQLITE_IOERR_WRITE, as it would a failing disk.
std::function<void()> LimitFileSize(const fs::path&) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
    // instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    // Only the soft limit drops to 0. The hard limit stays as it was, so the process is allowed to
    // raise the soft one again.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    return [saved, oldHandler] {
        // The limit goes back first. With the old handler in place while the limit still held, a
        // write could end the test process.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    };
}

class FailedWriteTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<WriteBlock> {};

TEST_P(FailedWriteTest, IsReportedKeptForReadsAndSavedByTheNextWrite) {
    PrefsOpenResult opened = Open(/*busyTimeoutMs=*/20);
    PreferenceStore& store = *opened.store;
    // Both are saved before the block begins, so the file holds one key that stays and one whose
    // deletion will fail.
    store.SetInt("Kept", 1);
    store.SetInt("Gone", 1);
    std::vector<PrefsWriteError> errors;
    std::vector<std::pair<std::string, int32_t>> changes;
    store.SetWriteErrorListener([&](const PrefsWriteError& e) { errors.push_back(e); });
    store.SetChangeListener(
        [&](std::string_view key, int32_t value) { changes.emplace_back(key, value); });

    std::function<void()> unblock = GetParam().block(File());
    store.SetInt("GamePlayHealth", 10);
    store.DeleteKey("Gone");
    unblock();

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].key, "GamePlayHealth");
    // The low byte of an extended code is the primary one: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    EXPECT_EQ(errors[0].sqliteCode & 0xff, GetParam().expectedCode);
    EXPECT_THAT(errors[0].message, HasSubstr(File().string()));
    EXPECT_THAT(errors[0].message, HasSubstr("GamePlayHealth=10 failed"));
    EXPECT_EQ(store.LastError(), errors[1].message);
    EXPECT_TRUE(logLines.empty()) << "the listener owns the report";
    // Changes are announced when they are saved, and so far neither has been.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(store.PendingWrites(), 2u);
    // Reads put the waiting writes on top of the file, so the new value shows and the deleted key
    // is gone, although the file still has the old state.
    EXPECT_EQ(store.GetInt("GamePlayHealth"), 10);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_THAT(store.List(), ElementsAre(Pair("GamePlayHealth", 10), Pair("Kept", 1)));

    // The first write that succeeds saves the waiting ones with it. All three changes are
    // announced now, oldest first.
    store.SetInt("TOTAL_STARS", 3);
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_THAT(changes,
                ElementsAre(Pair("GamePlayHealth", 10), Pair("Gone", 0), Pair("TOTAL_STARS", 3)));
    opened.store.reset();
    EXPECT_THAT(Open().store->List(),
                ElementsAre(Pair("GamePlayHealth", 10), Pair("Kept", 1), Pair("TOTAL_STARS", 3)));
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedWriteTest,
                         ::testing::Values(WriteBlock{"LockHeld", SQLITE_BUSY, HoldWriteLock},
                                           WriteBlock{"FileCannotGrow", SQLITE_IOERR,
                                                      LimitFileSize}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening a healthy store takes no write lock, so it opens while another process writes.
TEST_F(PreferenceStoreTest, AHealthyStoreOpensWhileAnotherConnectionHoldsTheWriteLock) {
    Open().store->SetInt("TOTAL_STARS", 500);
    std::function<void()> unblock = HoldWriteLock(File());
    // If Open asked for the write lock, it would run out of its 20 ms here and could not return a
    // healthy store.
    PrefsOpenResult opened = Open(/*busyTimeoutMs=*/20);
    unblock();
    EXPECT_EQ(opened.found, PrefsFileState::Ok);
    EXPECT_TRUE(opened.persistent) << opened.message;
    EXPECT_EQ(opened.store->GetInt("TOTAL_STARS"), 500);
}

TEST_F(PreferenceStoreTest, DeleteAllThatFailedHidesEveryStoredKeyUntilRetried) {
    PrefsOpenResult opened = Open(/*busyTimeoutMs=*/20);
    PreferenceStore& store = *opened.store;
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    std::function<void()> unblock = HoldWriteLock(File());
    // Waits as one entry however many rows it covers, so with C two writes are pending. A and B
    // are still in the file, and reads have to hide them.
    store.DeleteAll();
    store.SetInt("C", 3);
    unblock();
    EXPECT_EQ(store.PendingWrites(), 2u);
    EXPECT_EQ(store.GetInt("A", -1), -1);
    EXPECT_THAT(store.List(), ElementsAre(Pair("C", 3)));
    // The retry has to keep the order of the calls: a DeleteAll that ran after C or D would remove
    // them as well.
    store.SetInt("D", 4);
    opened.store.reset();
    EXPECT_THAT(Open().store->List(), ElementsAre(Pair("C", 3), Pair("D", 4)));
}

}  // namespace
}  // namespace platform
