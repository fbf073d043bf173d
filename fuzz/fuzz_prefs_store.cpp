// Feeds arbitrary bytes to the preference store as its prefs.sqlite3 (and, for an input that
// starts with "VWAL" and a 4-byte little-endian length, the bytes after the main file as its
// -wal): opening, classifying, setting a -wal or the file aside and the first reads, writes
// and a batch must never crash, and a value just written must read back.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// tmpfs when there is one: the store syncs every write, which a disk would make slow.
const fs::path& WorkDir() {
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "vantage-fuzz-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            abort();
        }
        return fs::path(pattern);
    }();
    return dir;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Splits a "VWAL" input into the main file and its -wal; any other input is the main file.
void WriteStore(const fs::path& dir, const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 8;
    if (size >= kHeader && std::memcmp(data, "VWAL", 4) == 0) {
        uint32_t mainSize = 0;
        std::memcpy(&mainSize, data + 4, 4);
        size_t rest = size - kHeader;
        size_t main = std::min<size_t>(mainSize, rest);
        WriteFile(dir / "prefs.sqlite3", data + kHeader, main);
        WriteFile(dir / "prefs.sqlite3-wal", data + kHeader + main, rest - main);
        return;
    }
    WriteFile(dir / "prefs.sqlite3", data, size);
}

void ClearDir(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = WorkDir();
    ClearDir(dir);
    WriteStore(dir, data, size);
    platform::PrefsOpenOptions options;
    options.log = [](std::string_view) {};
    options.busyTimeoutMs = 0;
    platform::PrefsOpenResult opened = platform::PreferenceStore::Open(dir, options);
    platform::PreferenceStore& store = *opened.store;
    for (const auto& [key, value] : store.List()) {
        (void)store.GetInt(key);
        (void)value;
    }
    (void)store.GetFlag("GamePlayHealth");
    (void)store.HasKey("TOTAL_STARS");
    store.SetInt("TOTAL_STARS", 7);
    if (store.GetInt("TOTAL_STARS") != 7) {
        abort();
    }
    store.DeleteKey("LEVEL_STARS7");
    store.Batch([&store] {
        store.SetFlag("IS_FIRST_TIME", true);
        store.SetInt("LEVEL_Sniper", store.GetInt("LEVEL_Sniper") + 1);
    });
    if (!store.GetFlag("IS_FIRST_TIME")) {
        abort();
    }
    opened.store.reset();
    ClearDir(dir);
    return 0;
}
