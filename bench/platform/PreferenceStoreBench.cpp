// The preference store against the raw SQLite calls it wraps, with the same pragmas and
// prepared statements. Each store benchmark reports `vs_raw` (its time per call divided by the
// raw benchmark's, which runs just before it) and `frame_frac` (share of a 60 Hz frame).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "vantage-prefs-bench-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Seconds per call of each raw benchmark, by name, for the store benchmark that follows it.
std::map<std::string, double>& RawSecondsPerCall() {
    static std::map<std::string, double> table;
    return table;
}

void Report(benchmark::State& state, Clock::duration elapsed, const std::string& raw) {
    double perCall = std::chrono::duration<double>(elapsed).count() /
                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
    auto it = RawSecondsPerCall().find(raw);
    if (it != RawSecondsPerCall().end() && it->second > 0) {
        state.counters["vs_raw"] = perCall / it->second;
    }
    state.counters["frame_frac"] = perCall * 60.0;
}

void RecordRaw(benchmark::State& state, Clock::duration elapsed, const std::string& name) {
    RawSecondsPerCall()[name] = std::chrono::duration<double>(elapsed).count() /
                                static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

std::unique_ptr<platform::PreferenceStore> OpenStore(const fs::path& dir) {
    platform::PrefsOpenOptions options;
    options.log = [](std::string_view) {};
    return platform::PreferenceStore::Open(dir, options).store;
}

struct RawDb {
    explicit RawDb(const fs::path& dir) {
        sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                     "value INTEGER NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        sqlite3_prepare_v3(db, "SELECT value FROM prefs WHERE key = ?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &get, nullptr);
    }
    ~RawDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(get);
        sqlite3_close(db);
    }
    void Set(const std::string& key, int value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    int Get(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int value = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 0) : 0;
        sqlite3_reset(get);
        return value;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* get = nullptr;
};

const std::string kKey = "GamePlayHealth";

void BM_PrefsSetInt_Raw(benchmark::State& state) {
    BenchDir dir;
    RawDb raw(dir.path());
    int value = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        raw.Set(kKey, ++value);
    }
    RecordRaw(state, Clock::now() - start, "SetInt");
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(dir.path());
    int value = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        store->SetInt(kKey, ++value);
    }
    Report(state, Clock::now() - start, "SetInt");
}

void BM_PrefsGetInt_Raw(benchmark::State& state) {
    BenchDir dir;
    RawDb raw(dir.path());
    raw.Set(kKey, 10);
    auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw.Get(kKey));
    }
    RecordRaw(state, Clock::now() - start, "GetInt");
}

void BM_PrefsGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(dir.path());
    store->SetInt(kKey, 10);
    auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(kKey));
    }
    Report(state, Clock::now() - start, "GetInt");
}

// A store of the game's size: the launch pass writes 38 keys, play adds per-level records.
constexpr int kStoreKeys = 100;

void FillStore(const fs::path& dir) {
    auto store = OpenStore(dir);
    store->Batch([&] {
        for (int i = 0; i < kStoreKeys; ++i) {
            store->SetInt("LEVEL_STARS" + std::to_string(i), i);
        }
    });
}

// The raw twin of Open on an existing store: open, page check, schema read, close.
void BM_PrefsOpen_Raw(benchmark::State& state) {
    BenchDir dir;
    FillStore(dir.path());
    const std::string file = (dir.path() / "prefs.sqlite3").string();
    auto start = Clock::now();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA quick_check; PRAGMA user_version", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    RecordRaw(state, Clock::now() - start, "Open");
}

// Open with integrity_check (key order too), the schema check and the full read.
void BM_PrefsOpen(benchmark::State& state) {
    BenchDir dir;
    FillStore(dir.path());
    auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenStore(dir.path()));
    }
    Report(state, Clock::now() - start, "Open");
}

// The launch pass's 38 first-run writes, one transaction each (the raw twin) ...
void BM_PrefsFirstRun_Raw(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(dir.path());
    int round = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 38; ++i) {
            store->SetInt("LEVEL_STARS" + std::to_string(i), round + i);
        }
    }
    RecordRaw(state, Clock::now() - start, "FirstRun");
}

// ... and in one Batch, as InitPreferences writes them.
void BM_PrefsFirstRun(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(dir.path());
    int round = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        ++round;
        store->Batch([&] {
            for (int i = 0; i < 38; ++i) {
                store->SetInt("LEVEL_STARS" + std::to_string(i), round + i);
            }
        });
    }
    Report(state, Clock::now() - start, "FirstRun");
}

}  // namespace

// Each raw benchmark is registered before the store benchmark that divides by it.
BENCHMARK(BM_PrefsSetInt_Raw);
BENCHMARK(BM_PrefsSetInt);
BENCHMARK(BM_PrefsGetInt_Raw);
BENCHMARK(BM_PrefsGetInt);
BENCHMARK(BM_PrefsOpen_Raw);
BENCHMARK(BM_PrefsOpen);
BENCHMARK(BM_PrefsFirstRun_Raw);
BENCHMARK(BM_PrefsFirstRun);
