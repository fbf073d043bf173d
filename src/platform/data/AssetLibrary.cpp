/*
 * Loads data assets from JSON and keeps each finished one by its path. LoadAny checks the path,
 * looks among the kept assets, detects reference cycles, parses and hands the document to Build,
 * which creates the registered type and reads its fields. A field that refers to another asset
 * comes back into LoadAny through the reader, so loads nest and m_loading acts as their stack.
 * Types must be added before a file that names them is loaded.
 */
#include "platform/data/AssetLibrary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/FieldReader.h"
#include "platform/data/JsonFile.h"

namespace platform {

namespace {

// Assets have no objects to refer to.
class NoObjects : public ObjectResolver {
public:
    GameObject* Resolve(std::string_view) const override { return nullptr; }
};

}  // namespace

// Refuses an absolute path, a backslash and ".." anywhere, even inside a name: "weapons/Rifle"
// passes, while "../Rifle", "a..b" and "weapons/Rifle.json" do not.
bool AssetLibrary::IsAssetPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos &&
           path.find('\\') == std::string_view::npos && !path.ends_with(".json");
}

AssetLibrary::AssetLibrary(const TypeRegistry& types, std::filesystem::path assetDir, Log& log)
    : m_types(types), m_assetDir(std::move(assetDir)), m_log(log) {}

AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::AddType(AssetType type) {
    // The key is copied out first because the next call moves the whole type, its name included.
    std::string name = type.name;
    m_typesByName.insert_or_assign(std::move(name), std::move(type));
}

std::string AssetLibrary::NameOf(std::type_index type) const {
    for (const auto& [name, entry] : m_typesByName) {
        if (entry.type == type)
            return name;
    }
    return "unregistered type";
}

void AssetLibrary::FailWrongType(const DataAsset& asset, std::type_index want) const {
    throw DataError("data/" + asset.assetPath() + ".json: /type: is a " +
                    NameOf(std::type_index(typeid(asset))) + ", not the " + NameOf(want) +
                    " needed here");
}

// Get is a template in the header, where Log is only declared, so the logging call has to live
// here.
void AssetLibrary::Report(std::string_view message) const {
    m_log.Error(message);
}

std::shared_ptr<const DataAsset> AssetLibrary::LoadAny(std::string_view path,
                                                       const std::string* text) {
    if (!IsAssetPath(path)) {
        throw DataError("\"" + std::string(path) +
                        "\" is not a data asset path (a path under data/ without \".json\")");
    }
    const std::string key(path);
    if (auto it = m_loaded.find(key); it != m_loaded.end())
        return it->second;
    const std::string label = "data/" + key + ".json";
    // An asset enters m_loaded only once it is built, so one still being built is found here
    // instead. If A refers to B and B to A, m_loading holds A and B when A is asked for again, and
    // the message ends in "(A -> B -> A)".
    if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end()) {
        std::string chain;
        for (const std::string& p : m_loading)
            chain += p + " -> ";
        throw DataError(label + ": refers back to itself (" + chain + key + ")");
    }
    const nlohmann::json document =
        text ? JsonFile::Parse(*text, label) : JsonFile::Read(m_assetDir / label, label);
    // Pushed after parsing, so malformed JSON throws with the stack untouched. From here on each
    // way out must pop the key, or the next load of this path would be taken for a cycle.
    m_loading.push_back(key);
    std::shared_ptr<const DataAsset> asset;
    try {
        asset = Build(key, label, document);
    } catch (...) {
        m_loading.pop_back();
        throw;
    }
    m_loading.pop_back();
    m_loaded.emplace(key, asset);
    return asset;
}

std::shared_ptr<const DataAsset> AssetLibrary::Build(const std::string& path,
                                                     const std::string& label,
                                                     const nlohmann::json& document) {
    FieldReader reader(label, m_types, this);
    if (!document.is_object())
        reader.Fail("a data asset must be a JSON object, got " + DescribeJson(document));
    // The type is looked up before the loop because it decides how each other key is read,
    // wherever "type" stands in the file.
    auto typeIt = document.find("type");
    if (typeIt == document.end() || !typeIt->is_string())
        reader.Fail("a data asset needs a \"type\" text");
    auto entry = m_typesByName.find(typeIt->get<std::string>());
    if (entry == m_typesByName.end())
        reader.FailAt("/type", "unknown data asset type \"" + typeIt->get<std::string>() + "\"");
    const AssetType& type = entry->second;
    std::unique_ptr<DataAsset> asset = type.create();
    asset->m_assetPath = path;
    for (const auto& [key, value] : document.items()) {
        if (key == "type" || key == "comment")
            continue;
        // Set before the field is read, so that a failure in it names its place, such as
        // "/damage".
        reader.SetPath("/" + key);
        if (!type.readField(*asset, key, value, reader))
            reader.Fail(type.name + " has no field \"" + key + "\"");
    }
    // Work that fields put off until objects exist runs here against a resolver that finds none,
    // so an event binding with a "target" fails the load.
    reader.RunDeferred(NoObjects());
    return std::shared_ptr<const DataAsset>(std::move(asset));
}

}  // namespace platform
