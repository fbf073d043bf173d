#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Receives one human-readable line per message (no trailing newline).
using PrefsLogSink = std::function<void(std::string_view)>;

/// What Open found at `<dataDir>/prefs.sqlite3` before it started serving.
enum class PrefsFileState {
    Ok,            ///< A healthy store of our schema; its values are kept.
    Missing,       ///< No file: a fresh store was created.
    Empty,         ///< A 0-byte (or table-less) database, or one whose creation was cut
                   ///< short (an empty prefs table without its version): made a fresh store
                   ///< in place.
    ReadOnly,      ///< A healthy store that cannot be written (read-only directory or file,
                   ///< full disk): its values are read, every write fails with a report, the
                   ///< file is left exactly as it was.
    Corrupt,       ///< SQLite reports the file malformed: moved aside, fresh store started.
    NotADatabase,  ///< The file is not an SQLite database: moved aside, fresh store started.
    WrongSchema,   ///< A database, but not one this build can read: moved aside, fresh store.
    Unusable,      ///< Could not be opened or created at all: the store lives in memory.
};

/// Why a write did not reach the file. The value is still what the next read returns.
struct PrefsWriteError {
    std::string key;      ///< The key of the write that failed; empty for DeleteAll.
    int sqliteCode = 0;   ///< The SQLite result code (e.g. 5 BUSY, 13 FULL, 10 IOERR).
    std::string message;  ///< One line naming the file, the key and the reason.
};

struct PrefsOpenOptions {
    /// Where messages go. Empty means standard error.
    PrefsLogSink log;
    /// How long a write waits for another connection's lock before it fails with BUSY,
    /// in milliseconds. [Limit: >= 0]
    int busyTimeoutMs = 2000;
};

class PreferenceStore;

struct PrefsOpenResult {
    /// Never null: when the file cannot be used the store runs in memory.
    std::unique_ptr<PreferenceStore> store;
    PrefsFileState found = PrefsFileState::Missing;
    /// False when nothing written will outlive the process: the store runs in memory, or
    /// reads a file it cannot write (ReadOnly).
    bool persistent = false;
    /// Where a damaged file was kept (empty when nothing was moved).
    std::filesystem::path movedAsideTo;
    /// Where a `-wal` that did not belong to the store was kept, as
    /// `prefs.sqlite3-wal.stray-<UTC stamp>` (empty when none was found). The store itself
    /// was intact and is used.
    std::filesystem::path walMovedAsideTo;
    /// One line saying what Open had to do or could not do (damage, a -wal set aside, a
    /// read-only or in-memory store); empty for a plain Ok/Missing/Empty. Already logged.
    std::string message;
};

/// The saved-progress store: 32-bit signed integers under text keys, in one SQLite file
/// `<dataDir>/prefs.sqlite3` (table `prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)`,
/// `PRAGMA user_version` = 1, journal WAL, synchronous FULL).
///
/// Every Set/Delete call is its own committed transaction and is durable when it returns,
/// except inside Batch, whose writes commit together. Reads go to SQLite. A write that fails is
/// reported once (to the write-error listener when one is set, else as a log line; always in
/// LastError) and kept in a small pending overlay, so
/// reads keep returning what the game wrote; the overlay is retried, in one transaction together
/// with it, on the next write. Not thread-safe: use one store from one thread.
class PreferenceStore {
public:
    using ChangeListener = std::function<void(std::string_view key, int32_t value)>;
    using WriteErrorListener = std::function<void(const PrefsWriteError&)>;

    /// The file name inside the data directory.
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    /// The schema this build writes and reads (`PRAGMA user_version`).
    static constexpr int kSchemaVersion = 1;

    /// Creates `dataDir` if missing, opens (or creates) the store in it and classifies what
    /// was there (`PRAGMA integrity_check`: pages, key order, duplicates). A damaged file is
    /// renamed, with its -wal/-shm files, to `prefs.sqlite3.corrupt-<UTC YYYYMMDDTHHMMSSZ>`
    /// and a fresh store is started. A -wal whose pages do not fit an intact main file is
    /// another store's: it alone is set aside (walMovedAsideTo). A sound file that cannot be
    /// written is opened read-only (ReadOnly). If no file store can be read the result holds
    /// an in-memory store. A new store gets its table and version in one transaction, under
    /// the write lock, so processes that start together share one store. Never throws for
    /// bad files or directories. Cost: one read of the whole file (about 25 us for a hundred
    /// keys).
    static PrefsOpenResult Open(const std::filesystem::path& dataDir,
                                PrefsOpenOptions options = {});
    /// A store that lives in memory only (tests, tools).
    static std::unique_ptr<PreferenceStore> OpenInMemory(PrefsOpenOptions options = {});

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored value, or `defaultValue` when the key was never written (or was deleted).
    /// A stored value that is not a 32-bit integer (written by another tool) also reads as
    /// `defaultValue`.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    void SetInt(std::string_view key, int32_t value);
    /// True only when the stored integer is exactly 1.
    bool GetFlag(std::string_view key);
    /// Stores 1 for true, 0 for false.
    void SetFlag(std::string_view key, bool value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Every key and value, sorted by key (byte order).
    std::vector<std::pair<std::string, int32_t>> List();

    /// Runs `writes` and commits every Set/Delete/DeleteAll it makes in one transaction: after
    /// a kill the file holds all of them or none. Reads inside `writes` see its writes. The
    /// change listener hears each write, in order, once the transaction is committed. If the
    /// commit fails, the batch is reported once, as a single write is (with an empty key), and
    /// its writes wait in the overlay to be retried together with the next
    /// write. A Batch inside `writes` joins the outer one. One transaction instead of one per
    /// write: the cost of a single write, plus the rows.
    void Batch(const std::function<void()>& writes);

    /// Called after each write that reached the file; a deleted key reports 0.
    void SetChangeListener(ChangeListener listener);
    /// Called for each write that failed, in place of the log line: the listener owns the
    /// report.
    void SetWriteErrorListener(WriteErrorListener listener);
    /// The message of the last failed write or read; empty when none failed.
    const std::string& LastError() const;
    /// How many writes wait in the overlay for a retry. 0 when everything is on disk.
    size_t PendingWrites() const;
    /// The file in use; empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

    struct Impl;

private:
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
