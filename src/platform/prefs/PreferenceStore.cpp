#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace platform {

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// WITHOUT ROWID: the key is the only index, so the table is one b-tree ordered by key.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
// Rows another tool may have written that a 32-bit reader cannot represent.
constexpr const char* kCountUnreadable =
    "SELECT count(*) FROM prefs WHERE typeof(key) <> 'text' OR typeof(value) <> 'integer' "
    "OR value NOT BETWEEN -2147483648 AND 2147483647";

PrefsLogSink SinkOrStderr(PrefsLogSink sink) {
    if (sink) {
        return sink;
    }
    return [](std::string_view line) { std::cerr << line << '\n'; };
}

std::string ErrMsg(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Keys are bound with their length; an empty view may carry a null pointer, which SQLite
// would bind as NULL rather than as ''.
void BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    sqlite3_bind_text(stmt, index, key.data() ? key.data() : "", static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

StmtPtr Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return StmtPtr(stmt);
}

// Steps a statement that returns no rows (or whose rows are ignored) and readies it for reuse.
int StepDone(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a single-value query; returns the SQLite code and writes the first column as text.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    int rc = SQLITE_OK;
    StmtPtr stmt = Prepare(db, sql, &rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        *out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the classification of an existing (or absent) file concluded.
struct Probe {
    PrefsFileState state = PrefsFileState::Ok;
    std::string reason;
    int code = SQLITE_OK;  // the SQLite result behind an Unusable state
    DbPtr db;
    fs::path walAside;  // where a -wal that was not the store's went
};

Probe Fail(PrefsFileState state, std::string reason, int code = SQLITE_OK) {
    Probe p;
    p.state = state;
    p.reason = OneLine(std::move(reason));
    p.code = code;
    return p;
}

PrefsFileState StateForCode(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
            return PrefsFileState::Corrupt;
        case SQLITE_NOTADB:
            return PrefsFileState::NotADatabase;
        default:
            return PrefsFileState::Unusable;
    }
}

// Failures that say the file cannot be written here, not that it is damaged.
bool CannotWrite(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// PRAGMA integrity_check walks every page and also checks key order and uniqueness, which
// quick_check does not; its first row is "ok" or the first problem found.
Probe CheckIntegrity(sqlite3* db) {
    std::string first;
    int rc = QueryText(db, "PRAGMA integrity_check", &first);
    if (rc != SQLITE_OK) {
        return Fail(StateForCode(rc), ErrMsg(db, rc), rc);
    }
    if (first != "ok") {
        constexpr std::string_view kNoise = "*** in database main ***\n";
        if (std::string_view(first).starts_with(kNoise)) {
            first.erase(0, kNoise.size());
        }
        return Fail(PrefsFileState::Corrupt, "integrity_check: " + first);
    }
    return Probe{};
}

bool HasPrefsColumns(sqlite3* db) {
    int rc = SQLITE_OK;
    StmtPtr stmt = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &rc);
    std::vector<std::string> names;
    while (rc == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    }
    return names == std::vector<std::string>{"key", "value"};
}

// Our table alone, empty and without its version: a creation that an older build committed
// in two steps and that was cut short between them.
bool IsUnfinishedStore(sqlite3* db, const std::string& tables) {
    std::string rows;
    return tables == "1" && HasPrefsColumns(db) &&
           QueryText(db, "SELECT count(*) FROM prefs", &rows) == SQLITE_OK && rows == "0";
}

// Decides Ok / Empty / WrongSchema once the pages are known to be sound.
Probe CheckSchema(sqlite3* db, bool existed) {
    std::string version;
    std::string tables;
    int rc = QueryText(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) {
        rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", &tables);
    }
    if (rc != SQLITE_OK) {
        return Fail(StateForCode(rc), ErrMsg(db, rc), rc);
    }
    if (version == "0" && (tables == "0" || IsUnfinishedStore(db, tables))) {
        Probe p;
        p.state = existed ? PrefsFileState::Empty : PrefsFileState::Missing;
        return p;
    }
    if (version != std::to_string(PreferenceStore::kSchemaVersion)) {
        return Fail(PrefsFileState::WrongSchema,
                    "schema version " + version + ", this build reads " +
                        std::to_string(PreferenceStore::kSchemaVersion));
    }
    if (!HasPrefsColumns(db)) {
        return Fail(PrefsFileState::WrongSchema, "no prefs(key, value) table");
    }
    return Probe{};
}

// A full scan of the table: catches damage quick_check let through and counts rows that do
// not read as 32-bit integers (kept, reported, read as the default).
Probe ProbeRead(sqlite3* db, const PrefsLogSink& log, const fs::path& file) {
    std::string unreadable;
    int rc = QueryText(db, kCountUnreadable, &unreadable);
    if (rc != SQLITE_OK) {
        return Fail(StateForCode(rc), ErrMsg(db, rc), rc);
    }
    if (unreadable != "0") {
        log("prefs: " + file.string() + ": " + unreadable +
            " value(s) are not 32-bit integers; they read as the default until rewritten");
    }
    return Probe{};
}

// The checks every connection gets before it serves: pages, schema, then a full read, all
// in one read transaction so that a store another process creates meanwhile is seen either
// whole or not at all.
Probe CheckAll(sqlite3* db, bool existed, const PrefsLogSink& log, const fs::path& file) {
    int rc = Exec(db, "BEGIN");
    if (rc != SQLITE_OK) {
        return Fail(StateForCode(rc), ErrMsg(db, rc), rc);
    }
    Probe p = CheckIntegrity(db);
    if (p.state == PrefsFileState::Ok) {
        p = CheckSchema(db, existed);
    }
    if (p.state == PrefsFileState::Ok) {
        p = ProbeRead(db, log, file);
    }
    Exec(db, "ROLLBACK");
    return p;
}

bool IsDamaged(PrefsFileState state) {
    return state == PrefsFileState::Corrupt || state == PrefsFileState::NotADatabase ||
           state == PrefsFileState::WrongSchema;
}

uintmax_t SizeOf(const fs::path& p) {
    std::error_code ec;
    uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

// Whether the main file alone, without its -wal, is a healthy store. Checked on a copy in
// memory, so neither file is touched.
bool MainFileAloneIsSound(const fs::path& file) {
    std::string bytes = ReadAll(file);
    if (bytes.size() < 100) {
        return false;
    }
    // Bytes 18 and 19 mark WAL mode; an in-memory copy must read as a rollback database.
    bytes[18] = 1;
    bytes[19] = 1;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr db(raw);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!db || !copy) {
        sqlite3_free(copy);
        return false;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    auto size = static_cast<sqlite3_int64>(bytes.size());
    if (sqlite3_deserialize(db.get(), "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        return false;
    }
    PrefsLogSink quiet = [](std::string_view) {};
    return CheckAll(db.get(), true, quiet, file).state == PrefsFileState::Ok;
}

// Opens `file` read-write and classifies it without changing a byte of it: the connection
// does not checkpoint on close, so a damaged file and its -wal are left as they were found.
Probe ClassifyOnce(const fs::path& file, const PrefsOpenOptions& options, const PrefsLogSink& log) {
    bool existed = Exists(file);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        return Fail(PrefsFileState::Unusable, ErrMsg(db.get(), rc), rc);
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
    Probe p = CheckAll(db.get(), existed, log, file);
    if (p.state == PrefsFileState::Ok || p.state == PrefsFileState::Missing ||
        p.state == PrefsFileState::Empty) {
        p.db = std::move(db);
    }
    return p;
}

// As ClassifyOnce; a -wal whose pages damage an intact main file belongs to another store
// (SQLite cannot tell: a -wal names no database), so it alone is set aside, kept, and the
// store is read again without it.
Probe Classify(const fs::path& file, const PrefsOpenOptions& options, const PrefsLogSink& log) {
    Probe p = ClassifyOnce(file, options, log);
    const fs::path wal = WithSuffix(file, "-wal");
    if (!IsDamaged(p.state) || SizeOf(wal) == 0 || !MainFileAloneIsSound(file)) {
        return p;
    }
    fs::path aside = WithSuffix(wal, ".stray-" + UtcStamp());
    std::error_code ec;
    fs::rename(wal, aside, ec);
    if (ec) {
        return p;
    }
    // The -shm indexes the stray -wal; SQLite rebuilds it from the -wal now in place.
    fs::remove(WithSuffix(file, "-shm"), ec);
    Probe again = ClassifyOnce(file, options, log);
    again.walAside = aside;
    return again;
}

// Creates the table and its version in one transaction under the write lock, so a kill
// leaves either no schema or the whole one, and a process that loses the race to create
// finds the winner's store (and its writes) when it gets the lock.
int CreateSchema(sqlite3* db) {
    // A store with its version needs no lock: a version is never taken back.
    std::string version;
    int rc = QueryText(db, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK || version == std::to_string(PreferenceStore::kSchemaVersion)) {
        return rc;
    }
    rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = QueryText(db, "PRAGMA user_version", &version);
    }
    if (rc == SQLITE_OK && version == "0") {
        rc = Exec(db, kCreateTable);
        if (rc == SQLITE_OK) {
            rc = Exec(
                db,
                ("PRAGMA user_version=" + std::to_string(PreferenceStore::kSchemaVersion)).c_str());
        }
    }
    if (rc == SQLITE_OK) {
        rc = Exec(db, "COMMIT");
    }
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) {
        Exec(db, "ROLLBACK");
    }
    return rc;
}

// Journal WAL + synchronous FULL: each autocommit write is on disk when the step returns.
int Configure(sqlite3* db, bool onDisk) {
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc == SQLITE_OK && onDisk && mode != "wal") {
        return SQLITE_CANTOPEN;
    }
    if (rc == SQLITE_OK) {
        rc = Exec(db, "PRAGMA synchronous=FULL");
    }
    if (rc == SQLITE_OK) {
        rc = CreateSchema(db);
    }
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return rc;
}

// Picks `prefs.sqlite3.corrupt-<stamp>`, adding -2, -3 … if that name is taken already.
fs::path AsideName(const fs::path& file) {
    // Appended rather than "literal" + text: GCC 12 warns falsely on the latter at -O3.
    fs::path base = WithSuffix(file, std::string(".corrupt-").append(UtcStamp()));
    fs::path candidate = base;
    for (int n = 2; Exists(candidate); ++n) {
        candidate = WithSuffix(base, std::string("-").append(std::to_string(n)));
    }
    return candidate;
}

// Renames the file and its companions; on failure the main file stays where it was.
bool MoveAside(const fs::path& file, fs::path* aside, std::string* reason) {
    *aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, *aside, ec);
    if (ec) {
        *reason = ec.message();
        return false;
    }
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        fs::path companion = WithSuffix(file, suffix);
        if (Exists(companion)) {
            fs::rename(companion, WithSuffix(*aside, suffix), ec);
        }
    }
    return true;
}

std::string DamageWords(PrefsFileState state) {
    return state == PrefsFileState::WrongSchema ? "is not a store this build can read"
                                                : "is damaged";
}

constexpr std::string_view kInMemoryTail =
    "; running with an in-memory store: progress made now will not be kept";

// Writes not (yet) in the file: the newest value per key (nullopt: deleted), applied after
// `deleteAll` when committed.
struct Overlay {
    std::map<std::string, std::optional<int32_t>, std::less<>> values;
    bool deleteAll = false;

    bool Empty() const { return values.empty() && !deleteAll; }
    void Clear() {
        values.clear();
        deleteAll = false;
    }
    // nullopt: the overlay says nothing; a value: the overlay decides (inner nullopt: absent).
    std::optional<std::optional<int32_t>> Lookup(std::string_view key) const {
        auto it = values.find(key);
        if (it != values.end()) {
            return it->second;
        }
        if (deleteAll) {
            return std::optional<int32_t>{};
        }
        return std::nullopt;
    }
    // Lays `newer` over this one.
    void Absorb(const Overlay& newer) {
        if (newer.deleteAll) {
            Clear();
            deleteAll = true;
        }
        for (const auto& [key, value] : newer.values) {
            values.insert_or_assign(key, value);
        }
    }
    void ApplyTo(std::map<std::string, int32_t>* merged) const {
        if (deleteAll) {
            merged->clear();
        }
        for (const auto& [key, value] : values) {
            if (value) {
                merged->insert_or_assign(key, *value);
            } else {
                merged->erase(key);
            }
        }
    }
};

}  // namespace

struct PreferenceStore::Impl {
    DbPtr db;
    fs::path file;
    bool readOnly = false;
    PrefsLogSink log;
    ChangeListener onChange;
    WriteErrorListener onWriteError;
    std::string lastError;

    StmtPtr get, upsert, remove, removeAll, list, begin, commit, rollback;

    enum class OpKind { Set, Delete, DeleteAll };
    struct Op {
        OpKind kind;
        std::string key;
        int32_t value;
    };

    // Earlier writes that failed; retried, in one transaction, with the next commit.
    Overlay pending;
    // The writes of the open batch (a single write outside Batch), in order and merged.
    std::vector<Op> batchLog;
    Overlay batch;
    int batchDepth = 0;

    int PrepareAll();
    int ApplyOne(const Op& op);
    int ApplyOverlay(const Overlay& overlay);
    int ApplyInTransaction();
    void Write(Op op);
    void Commit();
    void ReportWriteFailure(int rc);
    void NotifyApplied(const std::vector<std::string>& storedBefore);
    std::vector<std::string> StoredKeys();
    std::optional<std::optional<int32_t>> ReadOverlays(std::string_view key) const;
    std::optional<int32_t> ReadStored(std::string_view key, bool* present);
    void ReportRead(int rc);
    std::string Where() const {
        return file.empty() ? std::string("in-memory store") : file.string();
    }
};

int PreferenceStore::Impl::PrepareAll() {
    struct Entry {
        StmtPtr* stmt;
        const char* sql;
    };
    const Entry entries[] = {
        {&get, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&list, "SELECT key, value FROM prefs ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const Entry& e : entries) {
        int rc = SQLITE_OK;
        *e.stmt = Prepare(db.get(), e.sql, &rc);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

int PreferenceStore::Impl::ApplyOne(const Op& op) {
    switch (op.kind) {
        case OpKind::Set:
            BindKey(upsert.get(), 1, op.key);
            sqlite3_bind_int(upsert.get(), 2, op.value);
            return StepDone(upsert.get());
        case OpKind::Delete:
            BindKey(remove.get(), 1, op.key);
            return StepDone(remove.get());
        case OpKind::DeleteAll:
            return StepDone(removeAll.get());
    }
    return SQLITE_MISUSE;
}

int PreferenceStore::Impl::ApplyOverlay(const Overlay& overlay) {
    int rc = overlay.deleteAll ? StepDone(removeAll.get()) : SQLITE_OK;
    for (auto it = overlay.values.begin(); rc == SQLITE_OK && it != overlay.values.end(); ++it) {
        const auto& [key, value] = *it;
        rc = ApplyOne(value ? Op{OpKind::Set, key, *value} : Op{OpKind::Delete, key, 0});
    }
    return rc;
}

// Earlier failed writes and this batch commit together or not at all.
int PreferenceStore::Impl::ApplyInTransaction() {
    int rc = StepDone(begin.get());
    if (rc == SQLITE_OK) {
        rc = ApplyOverlay(pending);
    }
    if (rc == SQLITE_OK) {
        rc = ApplyOverlay(batch);
    }
    if (rc == SQLITE_OK) {
        rc = StepDone(commit.get());
    }
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db.get())) {
        StepDone(rollback.get());
    }
    return rc;
}

std::vector<std::string> PreferenceStore::Impl::StoredKeys() {
    std::vector<std::string> keys;
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)),
                          sqlite3_column_bytes(list.get(), 0));
    }
    sqlite3_reset(list.get());
    return keys;
}

void PreferenceStore::Impl::Write(Op op) {
    Overlay one;
    if (op.kind == OpKind::DeleteAll) {
        one.deleteAll = true;
    } else {
        one.values.emplace(
            op.key, op.kind == OpKind::Set ? std::optional(op.value) : std::optional<int32_t>{});
    }
    batch.Absorb(one);
    batchLog.push_back(std::move(op));
    if (batchDepth == 0) {
        Commit();
    }
}

// The one way writes reach the file: a single write on its own, anything else (a batch,
// earlier failures) in one transaction.
void PreferenceStore::Impl::Commit() {
    if (batchLog.empty()) {
        return;
    }
    bool hadPending = !pending.Empty();
    bool clears = pending.deleteAll || batch.deleteAll;
    std::vector<std::string> storedBefore =
        onChange && clears ? StoredKeys() : std::vector<std::string>{};
    int rc =
        batchLog.size() == 1 && !hadPending ? ApplyOne(batchLog.front()) : ApplyInTransaction();
    if (rc != SQLITE_OK) {
        ReportWriteFailure(rc);
        pending.Absorb(batch);
    } else {
        if (hadPending) {
            size_t earlier = pending.values.size() + (pending.deleteAll ? 1 : 0);
            log("prefs: " + file.string() + ": saved " + std::to_string(earlier) +
                " write(s) that had failed earlier");
        }
        NotifyApplied(storedBefore);
        pending.Clear();
    }
    batch.Clear();
    batchLog.clear();
}

void PreferenceStore::Impl::ReportWriteFailure(int rc) {
    const Op& first = batchLog.front();
    std::string what =
        batchLog.size() > 1            ? "batch of " + std::to_string(batchLog.size()) + " writes"
        : first.kind == OpKind::Set    ? "write of " + first.key + "=" + std::to_string(first.value)
        : first.kind == OpKind::Delete ? "delete of " + first.key
                                       : "delete of all keys";
    std::string values = batchLog.size() > 1 ? "the values" : "the value";
    std::string tail = readOnly ? "; the store cannot be written, so the game keeps " + values +
                                      " only until it closes"
                                : "; the game keeps " + values + " and retries on the next write";
    PrefsWriteError error;
    error.key = batchLog.size() == 1 ? first.key : std::string();
    error.sqliteCode = rc;
    error.message =
        "prefs: " + Where() + ": " + what + " failed (" + sqlite3_errstr(rc) + ")" + tail;
    lastError = error.message;
    if (onWriteError) {
        onWriteError(error);
    } else {
        log(error.message);
    }
}

// Earlier failed writes first (by key), then this commit's writes in the order made; a
// deleted key reports 0, and a key is not reported twice for the same commit step.
void PreferenceStore::Impl::NotifyApplied(const std::vector<std::string>& storedBefore) {
    if (!onChange) {
        return;
    }
    std::set<std::string> present;
    if (!pending.deleteAll) {
        present.insert(storedBefore.begin(), storedBefore.end());
    }
    if (!batch.deleteAll) {
        if (pending.deleteAll) {
            for (const std::string& key : storedBefore) {
                if (!pending.values.contains(key) && !batch.values.contains(key)) {
                    onChange(key, 0);
                }
            }
        }
        for (const auto& [key, value] : pending.values) {
            if (!batch.values.contains(key)) {
                onChange(key, value.value_or(0));
            }
        }
    }
    for (const auto& [key, value] : pending.values) {
        if (value) {
            present.insert(key);
        }
    }
    for (const Op& op : batchLog) {
        switch (op.kind) {
            case OpKind::Set:
                present.insert(op.key);
                onChange(op.key, op.value);
                break;
            case OpKind::Delete:
                present.erase(op.key);
                onChange(op.key, 0);
                break;
            case OpKind::DeleteAll:
                for (const std::string& key : present) {
                    onChange(key, 0);
                }
                present.clear();
                break;
        }
    }
}

std::optional<std::optional<int32_t>> PreferenceStore::Impl::ReadOverlays(
    std::string_view key) const {
    if (auto fromBatch = batch.Lookup(key)) {
        return fromBatch;
    }
    return pending.Lookup(key);
}

std::optional<int32_t> PreferenceStore::Impl::ReadStored(std::string_view key, bool* present) {
    BindKey(get.get(), 1, key);
    int rc = sqlite3_step(get.get());
    std::optional<int32_t> value;
    *present = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW && sqlite3_column_type(get.get(), 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(get.get(), 0);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            value = static_cast<int32_t>(v);
        }
    }
    sqlite3_reset(get.get());
    sqlite3_clear_bindings(get.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ReportRead(rc);
    }
    return value;
}

void PreferenceStore::Impl::ReportRead(int rc) {
    lastError = "prefs: " + Where() + ": read failed (" + ErrMsg(db.get(), rc) +
                "); using the default value";
    log(lastError);
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

namespace {

// Builds a store on an open, classified connection; null if its set-up failed (`rc` says
// why). A read-only connection is served as it is.
std::unique_ptr<PreferenceStore::Impl> MakeImpl(DbPtr db, fs::path file, bool readOnly,
                                                PrefsLogSink log, std::string* reason, int* rc) {
    auto impl = std::make_unique<PreferenceStore::Impl>();
    impl->db = std::move(db);
    impl->file = std::move(file);
    impl->readOnly = readOnly;
    impl->log = std::move(log);
    *rc = readOnly ? SQLITE_OK : Configure(impl->db.get(), !impl->file.empty());
    if (*rc == SQLITE_OK) {
        *rc = impl->PrepareAll();
    }
    if (*rc != SQLITE_OK) {
        *reason = OneLine(ErrMsg(impl->db.get(), *rc));
        return nullptr;
    }
    return impl;
}

std::unique_ptr<PreferenceStore::Impl> MakeMemoryImpl(const PrefsLogSink& log) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string reason;
    int rc = SQLITE_OK;
    return MakeImpl(DbPtr(raw), fs::path(), false, log, &reason, &rc);
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory(PrefsOpenOptions options) {
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(MakeMemoryImpl(SinkOrStderr(std::move(options.log)))));
}

namespace {

// `file:` URI for a path: everything but unreserved characters and '/' percent-encoded.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + std::string(query);
}

// Opens a sound file that cannot be written. `mode=ro` still needs the -shm, which a full
// disk or a read-only directory may refuse; `immutable=1` reads the main file alone, so it is
// used only when no -wal holds later writes.
Probe OpenReadOnly(const fs::path& file, const PrefsLogSink& log) {
    std::vector<std::string> queries = {"mode=ro"};
    if (SizeOf(WithSuffix(file, "-wal")) == 0) {
        queries.emplace_back("mode=ro&immutable=1");
    }
    Probe last = Fail(PrefsFileState::Unusable, "cannot be opened read-only");
    for (const std::string& query : queries) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            last = Fail(PrefsFileState::Unusable, ErrMsg(db.get(), rc), rc);
            continue;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        last = CheckAll(db.get(), true, log, file);
        if (last.state == PrefsFileState::Ok) {
            last.state = PrefsFileState::ReadOnly;
            last.db = std::move(db);
            return last;
        }
    }
    return last;
}

// Classifies `file` and sets it up read-write; on success fills `impl`. On failure the probe
// keeps what was found and `reason`/`rc` say why the set-up failed. A store another process
// is creating or recovering answers BUSY without calling the busy handler (the switch to
// WAL, the -wal recovery), so BUSY is tried again within the timeout.
Probe OpenReadWrite(const fs::path& file, const PrefsOpenOptions& options, const PrefsLogSink& log,
                    std::unique_ptr<PreferenceStore::Impl>* impl, std::string* reason, int* rc) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.busyTimeoutMs);
    for (;;) {
        Probe probe = Classify(file, options, log);
        *reason = probe.reason;
        *rc = probe.code;
        if (probe.db) {
            *impl = MakeImpl(std::move(probe.db), file, false, log, reason, rc);
        }
        if (*impl || (*rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            return probe;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Tries one file store at `file`; on success fills `impl`, else says why. A sound file that
// cannot be written is served read-only.
Probe OpenFile(const fs::path& file, const PrefsOpenOptions& options, const PrefsLogSink& log,
               std::unique_ptr<PreferenceStore::Impl>* impl) {
    std::string reason;
    int rc = SQLITE_OK;
    Probe probe = OpenReadWrite(file, options, log, impl, &reason, &rc);
    if (*impl || IsDamaged(probe.state)) {
        return probe;
    }
    if (CannotWrite(rc) && SizeOf(file) > 0) {
        Probe readOnly = OpenReadOnly(file, log);
        if (readOnly.db) {
            readOnly.walAside = probe.walAside;
            readOnly.reason = reason;
            *impl = MakeImpl(std::move(readOnly.db), file, true, log, &reason, &rc);
            if (*impl) {
                return readOnly;
            }
        }
    }
    Probe unusable = Fail(PrefsFileState::Unusable, reason, rc);
    unusable.walAside = probe.walAside;
    return unusable;
}

// Moves a damaged file aside and starts a fresh store in its place; returns the end of the
// message saying what happened. `impl` stays null when no fresh store could be made.
std::string ReplaceDamaged(const fs::path& file, const PrefsOpenOptions& options,
                           const PrefsLogSink& log, std::unique_ptr<PreferenceStore::Impl>* impl,
                           fs::path* aside) {
    std::string reason;
    if (!MoveAside(file, aside, &reason)) {
        aside->clear();
        return "; could not move it aside (" + reason + "); left it untouched";
    }
    Probe fresh = OpenFile(file, options, log, impl);
    return "; kept it as " + aside->string() +
           (*impl ? " and started a fresh store"
                  : "; cannot start a fresh store (" + fresh.reason + ")");
}

// What Open says about a state other than Ok/Missing/Empty, from "prefs: <file> " on.
std::string Describe(const Probe& probe, const fs::path& file, const PrefsOpenOptions& options,
                     const PrefsLogSink& log, std::unique_ptr<PreferenceStore::Impl>* impl,
                     PrefsOpenResult* result) {
    std::string head;
    if (!probe.walAside.empty()) {
        head += "had a -wal of another store; kept it as " + probe.walAside.string() +
                " and read the store without it";
    }
    std::string more;
    if (IsDamaged(probe.state)) {
        more = DamageWords(probe.state) + " (" + probe.reason + ")" +
               ReplaceDamaged(file, options, log, impl, &result->movedAsideTo);
    } else if (probe.state == PrefsFileState::ReadOnly) {
        more = "cannot be written (" + probe.reason +
               "); progress is read from it but cannot be saved: what is won now lasts until "
               "the game closes, and the file is left as it is";
    } else if (!*impl) {
        more = "cannot be used (" + probe.reason + ")";
    }
    if (!head.empty() && !more.empty()) {
        head += "; it ";
    }
    return head + more;
}

}  // namespace

PrefsOpenResult PreferenceStore::Open(const fs::path& dataDir, PrefsOpenOptions options) {
    PrefsLogSink log = SinkOrStderr(std::move(options.log));
    const fs::path file = dataDir / kFileName;
    PrefsOpenResult result;
    std::unique_ptr<Impl> impl;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    Probe probe = ec ? Fail(PrefsFileState::Unusable,
                            "cannot create directory " + dataDir.string() + ": " + ec.message())
                     : OpenFile(file, options, log, &impl);
    result.found = probe.state;
    result.walMovedAsideTo = probe.walAside;
    std::string said = Describe(probe, file, options, log, &impl, &result);
    result.persistent = impl != nullptr && probe.state != PrefsFileState::ReadOnly;
    if (!impl) {
        impl = MakeMemoryImpl(log);
        said += kInMemoryTail;
    }
    if (!said.empty()) {
        result.message = "prefs: " + file.string() + " " + said;
        log(result.message);
    }
    result.store = std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    return result;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    if (auto overlay = impl_->ReadOverlays(key)) {
        return overlay->value_or(defaultValue);
    }
    bool present = false;
    return impl_->ReadStored(key, &present).value_or(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    impl_->Write({Impl::OpKind::Set, std::string(key), value});
}

bool PreferenceStore::GetFlag(std::string_view key) {
    return GetInt(key, 0) == 1;
}

void PreferenceStore::SetFlag(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool PreferenceStore::HasKey(std::string_view key) {
    if (auto overlay = impl_->ReadOverlays(key)) {
        return overlay->has_value();
    }
    bool present = false;
    impl_->ReadStored(key, &present);
    return present;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    impl_->Write({Impl::OpKind::Delete, std::string(key), 0});
}

void PreferenceStore::DeleteAll() {
    impl_->Write({Impl::OpKind::DeleteAll, std::string(), 0});
}

void PreferenceStore::Batch(const std::function<void()>& writes) {
    // Commits what was written even when `writes` throws: those values were already read.
    struct Scope {
        Impl& impl;
        explicit Scope(Impl& i) : impl(i) { ++impl.batchDepth; }
        ~Scope() {
            if (--impl.batchDepth == 0) {
                impl.Commit();
            }
        }
    } scope(*impl_);
    writes();
}

std::vector<std::pair<std::string, int32_t>> PreferenceStore::List() {
    std::map<std::string, int32_t> merged;
    sqlite3_stmt* stmt = impl_->list.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
            continue;
        }
        sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            merged.emplace(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                       sqlite3_column_bytes(stmt, 0)),
                           static_cast<int32_t>(v));
        }
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        impl_->ReportRead(rc);
    }
    impl_->pending.ApplyTo(&merged);
    impl_->batch.ApplyTo(&merged);
    return {merged.begin(), merged.end()};
}

void PreferenceStore::SetChangeListener(ChangeListener listener) {
    impl_->onChange = std::move(listener);
}

void PreferenceStore::SetWriteErrorListener(WriteErrorListener listener) {
    impl_->onWriteError = std::move(listener);
}

const std::string& PreferenceStore::LastError() const {
    return impl_->lastError;
}

size_t PreferenceStore::PendingWrites() const {
    const Overlay& pending = impl_->pending;
    return pending.values.size() + (pending.deleteAll ? 1 : 0);
}

const fs::path& PreferenceStore::FilePath() const {
    return impl_->file;
}

}  // namespace platform
