#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <map>
#include <optional>
#include <system_error>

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

// What the classification of an existing (or absent) file concluded.
struct Probe {
    PrefsFileState state = PrefsFileState::Ok;
    std::string reason;
    DbPtr db;
};

Probe Fail(PrefsFileState state, std::string reason) {
    Probe p;
    p.state = state;
    p.reason = OneLine(std::move(reason));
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

// PRAGMA quick_check walks every page; its first row is "ok" or the first problem found.
Probe CheckIntegrity(sqlite3* db) {
    std::string first;
    int rc = QueryText(db, "PRAGMA quick_check", &first);
    if (rc != SQLITE_OK) {
        return Fail(StateForCode(rc), ErrMsg(db, rc));
    }
    if (first != "ok") {
        constexpr std::string_view kNoise = "*** in database main ***\n";
        if (std::string_view(first).starts_with(kNoise)) {
            first.erase(0, kNoise.size());
        }
        return Fail(PrefsFileState::Corrupt, "quick_check: " + first);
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

// Decides Ok / Empty / WrongSchema once the pages are known to be sound.
Probe CheckSchema(sqlite3* db, bool existed) {
    std::string version;
    std::string tables;
    int rc = QueryText(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) {
        rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", &tables);
    }
    if (rc != SQLITE_OK) {
        return Fail(StateForCode(rc), ErrMsg(db, rc));
    }
    if (version == "0" && tables == "0") {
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
        return Fail(StateForCode(rc), ErrMsg(db, rc));
    }
    if (unreadable != "0") {
        log("prefs: " + file.string() + ": " + unreadable +
            " value(s) are not 32-bit integers; they read as the default until rewritten");
    }
    return Probe{};
}

// Opens `file` read-write and classifies it without changing a byte of it: the connection
// does not checkpoint on close, so a damaged file and its -wal are left as they were found.
Probe Classify(const fs::path& file, const PrefsOpenOptions& options, const PrefsLogSink& log) {
    bool existed = Exists(file);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        return Fail(PrefsFileState::Unusable, ErrMsg(db.get(), rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
    Probe p = CheckIntegrity(db.get());
    if (p.state == PrefsFileState::Ok) {
        p = CheckSchema(db.get(), existed);
    }
    if (p.state == PrefsFileState::Ok) {
        p = ProbeRead(db.get(), log, file);
    }
    if (p.state == PrefsFileState::Ok || p.state == PrefsFileState::Missing ||
        p.state == PrefsFileState::Empty) {
        p.db = std::move(db);
    }
    return p;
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
        rc = Exec(db, kCreateTable);
    }
    if (rc == SQLITE_OK) {
        rc = Exec(
            db, ("PRAGMA user_version=" + std::to_string(PreferenceStore::kSchemaVersion)).c_str());
    }
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return rc;
}

// Picks `prefs.sqlite3.corrupt-<stamp>`, adding -2, -3 … if that name is taken already.
fs::path AsideName(const fs::path& file) {
    fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    fs::path candidate = base;
    for (int n = 2; Exists(candidate); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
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

bool IsDamaged(PrefsFileState state) {
    return state == PrefsFileState::Corrupt || state == PrefsFileState::NotADatabase ||
           state == PrefsFileState::WrongSchema;
}

std::string DamageWords(PrefsFileState state) {
    return state == PrefsFileState::WrongSchema ? "is not a store this build can read"
                                                : "is damaged";
}

constexpr std::string_view kInMemoryTail =
    "; running with an in-memory store: progress made now will not be kept";

}  // namespace

struct PreferenceStore::Impl {
    DbPtr db;
    fs::path file;
    PrefsLogSink log;
    ChangeListener onChange;
    WriteErrorListener onWriteError;
    std::string lastError;

    StmtPtr get, upsert, remove, removeAll, list, begin, commit, rollback;

    // Writes that did not reach the file, newest value per key (nullopt: deleted), applied
    // after `pendingDeleteAll` when retried.
    std::map<std::string, std::optional<int32_t>, std::less<>> pending;
    bool pendingDeleteAll = false;

    enum class OpKind { Set, Delete, DeleteAll };
    struct Op {
        OpKind kind;
        std::string_view key;
        int32_t value;
    };

    int PrepareAll();
    int ApplyOne(const Op& op);
    int ApplyWithPending(const Op& op);
    void Write(const Op& op);
    void KeepPending(const Op& op);
    void ReportWriteFailure(const Op& op, int rc);
    void NotifyApplied(const Op& op, const std::vector<std::string>& clearedKeys);
    std::vector<std::string> StoredKeys();
    std::optional<int32_t> ReadStored(std::string_view key, bool* present);
    std::optional<std::optional<int32_t>> ReadPending(std::string_view key) const;
    void ReportRead(int rc);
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

// The retry: earlier failed writes and this one commit together or not at all.
int PreferenceStore::Impl::ApplyWithPending(const Op& op) {
    int rc = StepDone(begin.get());
    if (rc == SQLITE_OK && pendingDeleteAll) {
        rc = StepDone(removeAll.get());
    }
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
        const auto& [key, value] = *it;
        rc = ApplyOne(value ? Op{OpKind::Set, key, *value} : Op{OpKind::Delete, key, 0});
    }
    if (rc == SQLITE_OK) {
        rc = ApplyOne(op);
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

void PreferenceStore::Impl::Write(const Op& op) {
    bool hadPending = pendingDeleteAll || !pending.empty();
    bool clears = op.kind == OpKind::DeleteAll || pendingDeleteAll;
    std::vector<std::string> clearedKeys = clears ? StoredKeys() : std::vector<std::string>{};
    int rc = hadPending ? ApplyWithPending(op) : ApplyOne(op);
    if (rc != SQLITE_OK) {
        KeepPending(op);
        ReportWriteFailure(op, rc);
        return;
    }
    if (hadPending) {
        log("prefs: " + file.string() + ": saved " + std::to_string(pending.size()) +
            " write(s) that had failed earlier");
    }
    NotifyApplied(op, clearedKeys);
    pending.clear();
    pendingDeleteAll = false;
}

void PreferenceStore::Impl::KeepPending(const Op& op) {
    switch (op.kind) {
        case OpKind::Set:
            pending.insert_or_assign(std::string(op.key), op.value);
            break;
        case OpKind::Delete:
            pending.insert_or_assign(std::string(op.key), std::nullopt);
            break;
        case OpKind::DeleteAll:
            pending.clear();
            pendingDeleteAll = true;
            break;
    }
}

void PreferenceStore::Impl::ReportWriteFailure(const Op& op, int rc) {
    std::string what = op.kind == OpKind::Set
                           ? "write of " + std::string(op.key) + "=" + std::to_string(op.value)
                       : op.kind == OpKind::Delete ? "delete of " + std::string(op.key)
                                                   : "delete of all keys";
    std::string where = file.empty() ? std::string("in-memory store") : file.string();
    PrefsWriteError error;
    error.key = std::string(op.key);
    error.sqliteCode = rc;
    error.message = "prefs: " + where + ": " + what + " failed (" + sqlite3_errstr(rc) +
                    "); the game keeps the value and retries on the next write";
    lastError = error.message;
    log(error.message);
    if (onWriteError) {
        onWriteError(error);
    }
}

void PreferenceStore::Impl::NotifyApplied(const Op& op,
                                          const std::vector<std::string>& clearedKeys) {
    if (!onChange) {
        return;
    }
    for (const std::string& key : clearedKeys) {
        if (op.kind == OpKind::DeleteAll || (!pending.contains(key) && key != op.key)) {
            onChange(key, 0);
        }
    }
    if (op.kind == OpKind::DeleteAll) {
        return;
    }
    for (const auto& [key, value] : pending) {
        if (key != op.key) {
            onChange(key, value.value_or(0));
        }
    }
    onChange(op.key, op.kind == OpKind::Set ? op.value : 0);
}

// nullopt: the overlay says nothing; a value: the overlay decides (inner nullopt: absent).
std::optional<std::optional<int32_t>> PreferenceStore::Impl::ReadPending(
    std::string_view key) const {
    auto it = pending.find(key);
    if (it != pending.end()) {
        return it->second;
    }
    if (pendingDeleteAll) {
        return std::optional<int32_t>{};
    }
    return std::nullopt;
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
    std::string where = file.empty() ? std::string("in-memory store") : file.string();
    lastError =
        "prefs: " + where + ": read failed (" + ErrMsg(db.get(), rc) + "); using the default value";
    log(lastError);
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

namespace {

// Builds a store on an open, classified connection; null if its set-up failed.
std::unique_ptr<PreferenceStore::Impl> MakeImpl(DbPtr db, fs::path file, PrefsLogSink log,
                                                std::string* reason) {
    auto impl = std::make_unique<PreferenceStore::Impl>();
    impl->db = std::move(db);
    impl->file = std::move(file);
    impl->log = std::move(log);
    int rc = Configure(impl->db.get(), !impl->file.empty());
    if (rc == SQLITE_OK) {
        rc = impl->PrepareAll();
    }
    if (rc != SQLITE_OK) {
        *reason = OneLine(ErrMsg(impl->db.get(), rc));
        return nullptr;
    }
    return impl;
}

std::unique_ptr<PreferenceStore::Impl> MakeMemoryImpl(const PrefsLogSink& log) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string reason;
    return MakeImpl(DbPtr(raw), fs::path(), log, &reason);
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory(PrefsOpenOptions options) {
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(MakeMemoryImpl(SinkOrStderr(std::move(options.log)))));
}

namespace {

// Tries one file store at `file`; on success fills `impl`, else says why.
Probe OpenFile(const fs::path& file, const PrefsOpenOptions& options, const PrefsLogSink& log,
               std::unique_ptr<PreferenceStore::Impl>* impl) {
    Probe probe = Classify(file, options, log);
    if (!probe.db) {
        return probe;
    }
    std::string reason;
    *impl = MakeImpl(std::move(probe.db), file, log, &reason);
    if (!*impl) {
        return Fail(PrefsFileState::Unusable, reason);
    }
    return probe;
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
    std::string head = "prefs: " + file.string() + " ";
    if (IsDamaged(probe.state)) {
        head += DamageWords(probe.state) + " (" + probe.reason + ")" +
                ReplaceDamaged(file, options, log, &impl, &result.movedAsideTo);
    } else if (!impl) {
        head += "cannot be used (" + probe.reason + ")";
    }
    result.persistent = impl != nullptr;
    if (!impl) {
        impl = MakeMemoryImpl(log);
        head += kInMemoryTail;
    }
    if (!result.persistent || !result.movedAsideTo.empty()) {
        result.message = head;
        log(result.message);
    }
    result.store = std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    return result;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    if (auto overlay = impl_->ReadPending(key)) {
        return overlay->value_or(defaultValue);
    }
    bool present = false;
    return impl_->ReadStored(key, &present).value_or(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    impl_->Write({Impl::OpKind::Set, key, value});
}

bool PreferenceStore::GetFlag(std::string_view key) {
    return GetInt(key, 0) == 1;
}

void PreferenceStore::SetFlag(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool PreferenceStore::HasKey(std::string_view key) {
    if (auto overlay = impl_->ReadPending(key)) {
        return overlay->has_value();
    }
    bool present = false;
    impl_->ReadStored(key, &present);
    return present;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    impl_->Write({Impl::OpKind::Delete, key, 0});
}

void PreferenceStore::DeleteAll() {
    impl_->Write({Impl::OpKind::DeleteAll, {}, 0});
}

std::vector<std::pair<std::string, int32_t>> PreferenceStore::List() {
    std::map<std::string, int32_t> merged;
    sqlite3_stmt* stmt = impl_->list.get();
    int rc = SQLITE_OK;
    while (!impl_->pendingDeleteAll && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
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
    for (const auto& [key, value] : impl_->pending) {
        if (value) {
            merged.insert_or_assign(key, *value);
        } else {
            merged.erase(key);
        }
    }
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
    return impl_->pending.size() + (impl_->pendingDeleteAll ? 1 : 0);
}

const fs::path& PreferenceStore::FilePath() const {
    return impl_->file;
}

}  // namespace platform
