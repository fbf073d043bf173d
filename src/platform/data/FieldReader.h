#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetLibrary;
class GameObject;
class TypeRegistry;
class LayerTable;

// Finds the objects that references in data name: an id given in the same file, optionally
// followed by a path of child names ("player/MainCamera").
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    virtual GameObject* Resolve(std::string_view idOrPath) const = 0;
};

// The context of reading one value from data: where it is (for messages) and the work to do
// once every object of the file exists (resolving references, calling setters).
class FieldReader {
public:
    FieldReader(std::string file, const TypeRegistry& types, AssetLibrary* assets = nullptr)
        : m_file(std::move(file)), m_types(types), m_assets(assets) {}

    // JSON pointer of the value being read, e.g. "/objects/2/components/0/LevelTime".
    const std::string& path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& file() const { return m_file; }
    const TypeRegistry& types() const { return m_types; }
    // Where references to data assets are loaded; nullptr where none can be.
    AssetLibrary* assets() const { return m_assets; }

    // Throws a DataError: "<file>: <path>: <message>".
    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailAt(const std::string& path, std::string_view message) const;

    // Work that needs the objects of the whole file: runs in order, with the path it was
    // queued at restored, after all objects are built. Then-work runs after every Defer.
    void Defer(std::function<void(const ObjectResolver&, FieldReader&)> work);
    void Then(std::function<void()> work);
    void RunDeferred(const ObjectResolver& resolver);

private:
    std::string m_file;
    const TypeRegistry& m_types;
    AssetLibrary* m_assets;
    std::string m_path;
    std::vector<std::pair<std::string, std::function<void(const ObjectResolver&, FieldReader&)>>>
        m_deferred;
    std::vector<std::function<void()>> m_then;
};

}  // namespace platform
