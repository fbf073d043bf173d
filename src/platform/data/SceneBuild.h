#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/FieldReader.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
class Transform;

// Builds the objects of one scene file or template from data, a few root objects at a time,
// without waking them: the caller activates the roots when the build is complete. Any fault
// in the data throws a DataError naming the file and the JSON path, and Abandon() removes
// what was built.
//
// Scene file:  {"name": "Menu", "objects": [object, ...]}   (at most JsonFile::kMaxNesting deep)
// Template:    object
// Object:      {"id", "name", "template", "tag", "layer", "active", "position", "rotation",
//               "scale", "components": [{"type": "Timer", field: value, ...}], "children": [...]}
class SceneBuild {
public:
    // Deepest object hierarchy a build makes, templates' objects included [Limit: 100 levels,
    // a root being level 1]. Deeper data is refused with a message rather than run the
    // recursive build (and the engine's walks of the tree) out of stack.
    static constexpr int kMaxObjectDepth = 100;

    // `parent` (optional) receives the roots; otherwise they become roots of `scene`.
    SceneBuild(Engine& engine, Scene& scene, std::string label, nlohmann::json document,
               bool isTemplate, Transform* parent = nullptr);
    ~SceneBuild();

    // Reads and parses a file; throws DataError when it is missing or not JSON.
    static nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& label);

    // Builds up to `maxRoots` root objects [Limit: >= 1]; true once everything is built and
    // every reference resolved.
    bool Step(int maxRoots);
    // Share of the root objects built, 0..1.
    float progress() const;
    const std::vector<GameObject*>& roots() const { return m_roots; }
    // Destroys every object built so far (none of them has woken).
    void Abandon();

private:
    class IdScope;
    GameObject& BuildObject(const nlohmann::json& node, const std::string& path, Transform* parent,
                            IdScope& scope, FieldReader& reader);
    GameObject& BuildFromTemplate(const std::string& name, const std::string& path,
                                  Transform* parent, FieldReader& reader);
    void ApplyObjectFields(GameObject& object, const nlohmann::json& node, const std::string& path,
                           FieldReader& reader);
    void BuildComponents(GameObject& object, const nlohmann::json& list, const std::string& path,
                         FieldReader& reader);

    Engine& m_engine;
    Scene& m_scene;
    std::string m_label;
    nlohmann::json m_document;
    bool m_isTemplate;
    Transform* m_parent;
    std::unique_ptr<IdScope> m_scope;
    std::unique_ptr<FieldReader> m_reader;
    const nlohmann::json* m_objects = nullptr;
    size_t m_next = 0;
    size_t m_total = 0;
    bool m_done = false;
    std::vector<GameObject*> m_roots;
    std::vector<GameObject*> m_built;  // every object created, for Abandon
    int m_templateDepth = 0;
    int m_depth = 0;  // lists of children being built, one inside the other
};

}  // namespace platform
