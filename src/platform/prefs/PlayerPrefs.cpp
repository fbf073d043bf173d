/*
 * Connects a PreferenceStore to the engine's event stream and log, and supplies an in-memory store
 * on demand.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <string>

#include "platform/core/Engine.h"

namespace platform {

PlayerPrefs::PlayerPrefs(Engine& engine, std::unique_ptr<PreferenceStore> store)
    : m_store(std::move(store)) {
    // The listeners hold this raw pointer, so the engine must outlive the store's last write.
    Engine* e = &engine;
    m_store->SetChangeListener([e](std::string_view key, int32_t value) {
        e->events().Emit({{"ev", "pref"}, {"key", std::string(key)}, {"value", value}});
    });
    m_store->SetWriteErrorListener(
        [e](const PrefsWriteError& error) { e->log().Error(error.message); });
}

// The fallback is added as a subsystem, so later calls find it and the warning is not repeated.
PlayerPrefs& PlayerPrefs::Of(Engine& engine) {
    if (PlayerPrefs* prefs = engine.GetSubsystem<PlayerPrefs>())
        return *prefs;
    engine.log().Warning("prefs: no preference store was opened; progress is kept in memory only");
    Engine* e = &engine;
    PrefsOpenOptions options;
    options.log = [e](std::string_view line) { e->log().Warning(line); };
    return engine.AddSubsystem<PlayerPrefs>(engine, PreferenceStore::OpenInMemory(options));
}

}  // namespace platform
