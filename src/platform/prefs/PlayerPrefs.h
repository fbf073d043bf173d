#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Subsystem.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {

class Engine;

// The preference store as the game reaches it: four operations on 32-bit integers by key.
// Each write is stored at once and recorded in the event log ({"ev":"pref",...}); a write
// that fails is logged once, as an error.
class PlayerPrefs : public Subsystem {
public:
    PlayerPrefs(Engine& engine, std::unique_ptr<PreferenceStore> store);

    // The engine's store; when the program gave it none, an in-memory one is added (with a
    // warning: nothing will be kept).
    static PlayerPrefs& Of(Engine& engine);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
        return m_store->GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) { m_store->SetInt(key, value); }
    // True only when the stored value is exactly 1.
    bool GetFlag(std::string_view key) { return m_store->GetFlag(key); }
    void SetFlag(std::string_view key, bool value) { m_store->SetFlag(key, value); }
    bool HasKey(std::string_view key) { return m_store->HasKey(key); }
    // The writes made by `writes` reach the file together or not at all (PreferenceStore::Batch).
    void Batch(const std::function<void()>& writes) { m_store->Batch(writes); }

    PreferenceStore& store() { return *m_store; }

private:
    std::unique_ptr<PreferenceStore> m_store;
};

}  // namespace platform
