// Feeds arbitrary bytes to the preference store as its prefs.sqlite3: opening, classifying,
// moving aside and the first reads and writes must never crash, and a value just written must
// read back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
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
    {
        std::ofstream out(dir / "prefs.sqlite3", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
    opened.store.reset();
    ClearDir(dir);
    return 0;
}
