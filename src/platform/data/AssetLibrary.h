#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Subsystem.h"
#include "platform/data/DataAsset.h"
#include "platform/data/RecordFields.h"

namespace platform {

class FieldReader;
class Log;
class TypeRegistry;
template <class T>
class AssetRef;

// The shared data assets of one engine: each file under assets/data/ is read once, on its
// first use, and kept until the engine ends; every later use gets the same asset.
//
// Asset file:  {"type": "Weapon", field: value, ..., "comment": any}
//   read as the registered asset type "Weapon"; every other key must be one of its fields.
//   A path names the file under data/ without ".json": "weapons/Rifle".
//
// Faults (missing file, malformed JSON, unknown type or field, a value of the wrong type, an
// asset of another type than the one asked for, an asset that refers back to itself) throw a
// DataError "data/<path>.json: <place>: <what>" from Load; Get logs it and returns an empty
// handle. A failed load keeps nothing, so the next use reads the file again.
//
// Cost: the first Load of a path reads, parses and builds the file (linear in its size);
// every later Load is one hash lookup of the path. Memory grows with the number of distinct
// paths loaded (each asset once), never with the number of references to it or of objects
// built from templates that use it; a handle is one shared pointer.
//
// The engine owns it as a service (Engine::GetSubsystem<AssetLibrary>()); the composition root
// adds it. It takes no part in the frame.
class AssetLibrary : public Subsystem {
public:
    AssetLibrary(const TypeRegistry& types, std::filesystem::path assetDir, Log& log);
    ~AssetLibrary() override;

    // Makes T readable from asset files whose "type" is `name`. T derives from DataAsset, is
    // default-constructible and has `static void Describe(RecordFields<T>&)`. Registering a
    // name twice replaces the earlier entry.
    template <class T>
    void Register(std::string name);

    // The asset at `path` as a T; throws DataError when it cannot be loaded or is no T.
    template <class T>
    AssetRef<T> Load(std::string_view path);
    // As Load, for game code: logs the fault and returns an empty handle instead of throwing.
    template <class T>
    AssetRef<T> Get(std::string_view path);
    // Reads `text` as the file of `path` and keeps it like a loaded file (a path already
    // loaded keeps its asset); for the fuzz target and tools. Throws DataError.
    template <class T>
    AssetRef<T> LoadText(std::string_view path, std::string_view text);

    // A path under data/ without ".json", that cannot leave the data folder.
    static bool IsAssetPath(std::string_view path);

    // Number of assets kept.
    size_t size() const { return m_loaded.size(); }

private:
    struct AssetType {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<DataAsset>()> create;
        // Reads one field; false when the type has no field of that name.
        std::function<bool(DataAsset&, const std::string&, const nlohmann::json&, FieldReader&)>
            readField;
    };

    std::shared_ptr<const DataAsset> LoadAny(std::string_view path, const std::string* text);
    std::shared_ptr<const DataAsset> Build(const std::string& path, const std::string& label,
                                           const nlohmann::json& document);
    void AddType(AssetType type);
    // The registered name of `type`, for messages.
    std::string NameOf(std::type_index type) const;
    [[noreturn]] void FailWrongType(const DataAsset& asset, std::type_index want) const;
    void Report(std::string_view message) const;

    const TypeRegistry& m_types;
    std::filesystem::path m_assetDir;
    Log& m_log;
    std::unordered_map<std::string, AssetType> m_typesByName;
    std::unordered_map<std::string, std::shared_ptr<const DataAsset>> m_loaded;  // by path
    std::vector<std::string> m_loading;  // paths being built, outermost first
};

}  // namespace platform

#include "platform/data/AssetRef.h"
#include "platform/data/DataError.h"

template <class T>
void platform::AssetLibrary::Register(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
    auto fields = std::make_shared<RecordFields<T>>();
    T::Describe(*fields);
    AssetType type;
    type.name = std::move(name);
    type.type = std::type_index(typeid(T));
    type.create = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
    type.readField = [fields](DataAsset& asset, const std::string& key, const nlohmann::json& value,
                              FieldReader& reader) {
        const auto* entry = fields->Find(key);
        if (entry == nullptr)
            return false;
        entry->read(static_cast<T&>(asset), value, reader);
        return true;
    };
    AddType(std::move(type));
}

template <class T>
platform::AssetRef<T> platform::AssetLibrary::Load(std::string_view path) {
    std::shared_ptr<const DataAsset> asset = LoadAny(path, nullptr);
    auto typed = std::dynamic_pointer_cast<const T>(asset);
    if (typed == nullptr)
        FailWrongType(*asset, std::type_index(typeid(T)));
    return AssetRef<T>(std::move(typed));
}

template <class T>
platform::AssetRef<T> platform::AssetLibrary::Get(std::string_view path) {
    try {
        return Load<T>(path);
    } catch (const DataError& e) {
        Report(e.what());
        return {};
    }
}

template <class T>
platform::AssetRef<T> platform::AssetLibrary::LoadText(std::string_view path,
                                                       std::string_view text) {
    const std::string copy(text);
    std::shared_ptr<const DataAsset> asset = LoadAny(path, &copy);
    auto typed = std::dynamic_pointer_cast<const T>(asset);
    if (typed == nullptr)
        FailWrongType(*asset, std::type_index(typeid(T)));
    return AssetRef<T>(std::move(typed));
}
